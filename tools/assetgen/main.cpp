// qor_assetgen: makes the game's data files (fonts, sound effects, music, ...) at build time.
//
//   qor_assetgen --out DIR [--preview DIR] [--fonts DIR]
//
// Content groups are independent, so they run on parallel threads; each writes its own files.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "assetgen.hpp"

namespace ag = qor::assetgen;

namespace {

// Runs a fixed table of content generators in parallel and reports the result. main parses the
// options, then starts one task per table entry, and they all share one Output and one Options by
// reference. It collects the tasks in table order, so the counters and preview entries are read
// only once every task has ended. Contact sheets are made last, and only if a preview directory
// was given and no group failed. The exit code is 2 for bad arguments, 1 for a failed group or
// preview and 0 otherwise.
struct Group {
    const char* name;
    void (*generate)(ag::Output&, const ag::Options&);
};

// Register new content groups here. The music is by far the slowest, so it goes first and
// gets a thread to itself while the others share the second core.
const Group kGroups[] = {
    {"music", ag::generate_music},       {"sfx", ag::generate_sfx},
    {"fonts", ag::generate_fonts},       {"agent", ag::generate_agent},
    {"puzzle", ag::generate_puzzle},     {"items", ag::generate_items},
    {"rooms", ag::generate_rooms},       {"backdrops", ag::generate_backdrops},
    {"icon", ag::generate_icon},         {"robots", ag::generate_robots},
    {"play", ag::generate_play},         {"scores", ag::generate_scores},
    {"frontend", ag::generate_frontend}, {"options", ag::generate_options},
    {"credits", ag::generate_credits},   {"win", ag::generate_win},
};

void usage() {
    std::fprintf(stderr,
                 "usage: qor_assetgen --out DIR [--preview DIR] [--fonts DIR]\n"
                 "  --out DIR      write the game data under DIR (gfx/, snd/, ...)\n"
                 "  --preview DIR  also write contact sheets of every generated image to DIR\n"
                 "  --fonts DIR    where the DejaVu TrueType fonts are (default " QOR_DEFAULT_FONT_DIR ")\n");
}

// Shows the colour key as a checkerboard so a person can see exactly which pixels are opaque.
ag::Image show_transparency(const ag::Image& img, ag::Rgb key, int scale) {
    ag::Image out(img.width * scale, img.height * scale, {});
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Integer division repeats source pixels without blending: at scale 2, output columns
            // 6 and 7 both read source column 3.
            const ag::Rgb c = img.at(x / scale, y / scale);
            // Squares are 8 output pixels wide whatever the scale, so the pattern looks the same
            // on doubled and full-size images.
            const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            out.at(x, y) = c == key ? (dark ? ag::Rgb{96, 96, 104} : ag::Rgb{128, 128, 136}) : c;
        }
    return out;
}

// Call this only after every generator has finished, since it walks the collected previews. The
// sheets go through an Output of their own, which keeps them out of the totals main prints.
void write_previews(const ag::Output& out, const ag::Options& opt, const std::filesystem::path& dir) {
    std::map<std::string, std::vector<ag::Output::PreviewEntry>> by_group;
    for (auto& e : out.previews()) by_group[e.group].push_back(e);
    ag::Output sheets(dir);
    for (auto& [group, entries] : by_group) {
        // Sorting by name keeps the layout independent of the order in which entries were added.
        std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.name < b.name; });
        // Images one above the other, each under its name; small ones at double size.
        constexpr int kPad = 8;
        // Each pair is label, then picture. All are rendered before the sheet exists because its
        // size depends on them.
        std::vector<std::pair<ag::Image, ag::Image>> parts;
        int w = 0, h = kPad;
        for (auto& e : entries) {
            parts.emplace_back(ag::render_label(opt, e.name),
                               show_transparency(e.image, e.key, e.image.width <= 400 ? 2 : 1));
            w = std::max({w, parts.back().first.width, parts.back().second.width});
            // The 2 * kPad here must match the gaps added while placing: 4 after the label and 12
            // after the picture. With a label 12 high and a picture 40 high, h is 8 + 12 + 40 + 16
            // = 76; the picture starts at 24 and ends at 64, leaving 12 below.
            h += parts.back().first.height + parts.back().second.height + 2 * kPad;
        }
        ag::Image sheet(w + 2 * kPad, h, {236, 236, 228});
        int y = kPad;
        for (auto& [label, img] : parts) {
            sheet.blit_keyed(label, kPad, y, ag::kPreviewKey);
            y += label.height + kPad / 2;
            sheet.blit_keyed(img, kPad, y, ag::kPreviewKey);
            y += img.height + kPad + kPad / 2;
        }
        sheets.write(group + ".png", ag::encode_png(sheet));
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out_dir, preview_dir;
    ag::Options opt{QOR_DEFAULT_FONT_DIR, QOR_ESPEAK_NG_PATH};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last with no value matches no branch below, so it ends in the usage text
        // like an unknown one.
        const bool has_value = i + 1 < argc;
        if (a == "--out" && has_value) out_dir = argv[++i];
        else if (a == "--preview" && has_value) preview_dir = argv[++i];
        else if (a == "--fonts" && has_value) opt.font_dir = argv[++i];
        else {
            usage();
            return 2;
        }
    }
    if (out_dir.empty()) {
        usage();
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    ag::Output out(out_dir);
    // Set before any task starts, because generators read this flag to decide whether to add
    // previews.
    out.set_previews_wanted(!preview_dir.empty());
    // Declared after out and opt so that it is destroyed first: a future from std::async waits for
    // its task, which still uses both.
    std::vector<std::future<double>> jobs;
    // launch::async makes each task start at once; the default policy could delay it until get().
    // g is captured by copy, out and opt by reference.
    for (const Group& g : kGroups)
        jobs.push_back(std::async(std::launch::async, [&out, &opt, g] {
            const auto t0 = std::chrono::steady_clock::now();
            g.generate(out, opt);
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }));
    int failures = 0;
    std::string timings;
    for (size_t i = 0; i < jobs.size(); ++i) {
        // get() rethrows what the generator threw. Catching inside the loop lets the remaining
        // groups finish and report too, and a failed group adds no timing.
        try {
            char t[64];
            std::snprintf(t, sizeof t, "%s%s %.2f s", timings.empty() ? "" : ", ", kGroups[i].name, jobs[i].get());
            timings += t;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "qor_assetgen: %s: %s\n", kGroups[i].name, e.what());
            ++failures;
        }
    }
    if (failures) return 1;

    if (!preview_dir.empty()) {
        try {
            write_previews(out, opt, preview_dir);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "qor_assetgen: preview: %s\n", e.what());
            return 1;
        }
    }
    // This is elapsed time, previews included. The group times overlap, so their sum can exceed
    // it.
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("qor_assetgen: %zu files (%zu rewritten, %zu unchanged), %.1f KiB, %.2f s (%s)\n",
                out.files_written() + out.files_unchanged(), out.files_written(), out.files_unchanged(),
                static_cast<double>(out.bytes_total()) / 1024.0, secs, timings.c_str());
    return 0;
}
