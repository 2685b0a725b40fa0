// Fuzz target: the agent's key pose file. Whatever it holds, reading it never
// fails badly, and the poses it leaves, saved and read back, read cleanly and
// save to the very same file again.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "actors/qor_agent.h"
#include "actors/qor_agent_internal.h"
#include "fuzz_support.h"

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qfuzz::Start(qfuzz::Needs::Files);
    const std::string input = qfuzz::WriteInput(data, size, "agent_pos.txt");
    qor_agent::ResetTables();
    QOR_AGENT_LoadPositionFile(input.c_str());
    const std::string first = qfuzz::WorkDir() + "/first.txt";
    const std::string second = qfuzz::WorkDir() + "/second.txt";
    QOR_AGENT_SavePositionFile(first.c_str());
    qor_agent::ResetTables();
    if (!QOR_AGENT_LoadPositionFile(first.c_str())) std::abort();
    QOR_AGENT_SavePositionFile(second.c_str());
    if (Slurp(first) != Slurp(second)) std::abort();
    return 0;
}
