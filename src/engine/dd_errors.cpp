// The diagnostic log "dderrors.log" and the names of display result codes.
#include <iterator>

#include "engine/dd.h"

namespace {

// Turns a display result code into the name of its constant, so that a log line can show a
// readable word instead of a number. A constant table pairs each code with its name, and
// DDErrorString searches that table from the top and returns the first match. Nothing here changes
// at run time, so the lookup needs no setup and can be called at any moment. A code that is not in
// the table gets a fixed fallback text, which means callers get a usable string for whatever value
// they pass.
struct ErrorName {
    // Compared for exact equality, so the whole result value has to match, not just the number
    // that was given to MakeDDResult.
    HRESULT code;
    // Points at a string literal, which lives as long as the program; DDErrorString can therefore
    // hand it out with nothing to free.
    const char* name;
};

// The first five entries use constants that already have a name in the code; the others build
// their value from the number with MakeDDResult and run in ascending order of that number. The
// lookup does not depend on the order, but keeping it makes a missing or doubled number easy to
// spot. A new entry goes in by its number, and the count asserted below must grow with it.
constexpr ErrorName kErrorNames[] = {
    {DDERR_UNSUPPORTED, "DDERR_UNSUPPORTED"},
    {DDERR_GENERIC, "DDERR_GENERIC"},
    {DDERR_NOTINITIALIZED, "DDERR_NOTINITIALIZED"},
    {DDERR_OUTOFMEMORY, "DDERR_OUTOFMEMORY"},
    {DDERR_INVALIDPARAMS, "DDERR_INVALIDPARAMS"},
    {MakeDDResult(5), "DDERR_ALREADYINITIALIZED"},
    {MakeDDResult(10), "DDERR_CANNOTATTACHSURFACE"},
    {MakeDDResult(20), "DDERR_CANNOTDETACHSURFACE"},
    {MakeDDResult(40), "DDERR_CURRENTLYNOTAVAIL"},
    {MakeDDResult(55), "DDERR_EXCEPTION"},
    {MakeDDResult(90), "DDERR_HEIGHTALIGN"},
    {MakeDDResult(95), "DDERR_INCOMPATIBLE_PRIMARY"},
    {MakeDDResult(100), "DDERR_INVALIDCAPS"},
    {MakeDDResult(110), "DDERR_INVALIDCLIPLIST"},
    {MakeDDResult(120), "DDERR_INVALIDMODE"},
    {MakeDDResult(130), "DDERR_INVALIDOBJECT"},
    {MakeDDResult(145), "DDERR_INVALIDPIXELFORMAT"},
    {MakeDDResult(150), "DDERR_INVALIDRECT"},
    {MakeDDResult(160), "DDERR_LOCKEDSURFACES"},
    {MakeDDResult(170), "DDERR_NO3D"},
    {MakeDDResult(180), "DDERR_NOALPHAHW"},
    {MakeDDResult(205), "DDERR_NOCLIPLIST"},
    {MakeDDResult(210), "DDERR_NOCOLORCONVHW"},
    {MakeDDResult(212), "DDERR_NOCOOPERATIVELEVELSET"},
    {MakeDDResult(215), "DDERR_NOCOLORKEY"},
    {MakeDDResult(220), "DDERR_NOCOLORKEYHW"},
    {MakeDDResult(222), "DDERR_NODIRECTDRAWSUPPORT"},
    {MakeDDResult(225), "DDERR_NOEXCLUSIVEMODE"},
    {MakeDDResult(230), "DDERR_NOFLIPHW"},
    {MakeDDResult(240), "DDERR_NOGDI"},
    {MakeDDResult(250), "DDERR_NOMIRRORHW"},
    {MakeDDResult(255), "DDERR_NOTFOUND"},
    {MakeDDResult(260), "DDERR_NOOVERLAYHW"},
    {MakeDDResult(280), "DDERR_NORASTEROPHW"},
    {MakeDDResult(290), "DDERR_NOROTATIONHW"},
    {MakeDDResult(310), "DDERR_NOSTRETCHHW"},
    {MakeDDResult(316), "DDERR_NOT4BITCOLOR"},
    {MakeDDResult(317), "DDERR_NOT4BITCOLORINDEX"},
    {MakeDDResult(320), "DDERR_NOT8BITCOLOR"},
    {MakeDDResult(330), "DDERR_NOTEXTUREHW"},
    {MakeDDResult(335), "DDERR_NOVSYNCHW"},
    {MakeDDResult(340), "DDERR_NOZBUFFERHW"},
    {MakeDDResult(350), "DDERR_NOZOVERLAYHW"},
    {MakeDDResult(360), "DDERR_OUTOFCAPS"},
    {MakeDDResult(380), "DDERR_OUTOFVIDEOMEMORY"},
    {MakeDDResult(382), "DDERR_OVERLAYCANTCLIP"},
    {MakeDDResult(384), "DDERR_OVERLAYCOLORKEYONLYONEACTIVE"},
    {MakeDDResult(387), "DDERR_PALETTEBUSY"},
    {MakeDDResult(400), "DDERR_COLORKEYNOTSET"},
    {MakeDDResult(410), "DDERR_SURFACEALREADYATTACHED"},
    {MakeDDResult(420), "DDERR_SURFACEALREADYDEPENDENT"},
    {MakeDDResult(430), "DDERR_SURFACEBUSY"},
    {MakeDDResult(435), "DDERR_CANTLOCKSURFACE"},
    {MakeDDResult(440), "DDERR_SURFACEISOBSCURED"},
    {MakeDDResult(450), "DDERR_SURFACELOST"},
    {MakeDDResult(460), "DDERR_SURFACENOTATTACHED"},
    {MakeDDResult(470), "DDERR_TOOBIGHEIGHT"},
    {MakeDDResult(480), "DDERR_TOOBIGSIZE"},
    {MakeDDResult(490), "DDERR_TOOBIGWIDTH"},
    {MakeDDResult(510), "DDERR_UNSUPPORTEDFORMAT"},
    {MakeDDResult(520), "DDERR_UNSUPPORTEDMASK"},
    {MakeDDResult(537), "DDERR_VERTICALBLANKINPROGRESS"},
    {MakeDDResult(540), "DDERR_WASSTILLDRAWING"},
    {MakeDDResult(560), "DDERR_XALIGN"},
    {MakeDDResult(561), "DDERR_INVALIDDIRECTDRAWGUID"},
    {MakeDDResult(562), "DDERR_DIRECTDRAWALREADYCREATED"},
    {MakeDDResult(563), "DDERR_NODIRECTDRAWHW"},
    {MakeDDResult(564), "DDERR_PRIMARYSURFACEALREADYEXISTS"},
    {MakeDDResult(565), "DDERR_NOEMULATION"},
    {MakeDDResult(566), "DDERR_REGIONTOOSMALL"},
    {MakeDDResult(567), "DDERR_CLIPPERISUSINGHWND"},
    {MakeDDResult(568), "DDERR_NOCLIPPERATTACHED"},
    {MakeDDResult(569), "DDERR_NOHWND"},
    {MakeDDResult(570), "DDERR_HWNDSUBCLASSED"},
    {MakeDDResult(571), "DDERR_HWNDALREADYSET"},
    {MakeDDResult(572), "DDERR_NOPALETTEATTACHED"},
    {MakeDDResult(573), "DDERR_NOPALETTEHW"},
    {MakeDDResult(574), "DDERR_BLTFASTCANTCLIP"},
    {MakeDDResult(575), "DDERR_NOBLTHW"},
    {MakeDDResult(576), "DDERR_NODDROPSHW"},
    {MakeDDResult(577), "DDERR_OVERLAYNOTVISIBLE"},
    {MakeDDResult(578), "DDERR_NOOVERLAYDEST"},
    {MakeDDResult(579), "DDERR_INVALIDPOSITION"},
    {MakeDDResult(580), "DDERR_NOTAOVERLAYSURFACE"},
    {MakeDDResult(581), "DDERR_EXCLUSIVEMODEALREADYSET"},
    {MakeDDResult(582), "DDERR_NOTFLIPPABLE"},
    {MakeDDResult(583), "DDERR_CANTDUPLICATE"},
    {MakeDDResult(584), "DDERR_NOTLOCKED"},
    {MakeDDResult(585), "DDERR_CANTCREATEDC"},
    {MakeDDResult(586), "DDERR_NODC"},
    {MakeDDResult(587), "DDERR_WRONGMODE"},
    {MakeDDResult(588), "DDERR_IMPLICITLYCREATED"},
    {MakeDDResult(589), "DDERR_NOTPALETTIZED"},
    {MakeDDResult(590), "DDERR_UNSUPPORTEDMODE"},
    {MakeDDResult(591), "DDERR_NOMIPMAPHW"},
    {MakeDDResult(592), "DDERR_INVALIDSURFACETYPE"},
    {MakeDDResult(620), "DDERR_DCALREADYCREATED"},
    {MakeDDResult(640), "DDERR_CANTPAGELOCK"},
    {MakeDDResult(660), "DDERR_CANTPAGEUNLOCK"},
    {MakeDDResult(680), "DDERR_NOTPAGELOCKED"},
};

// Stops the build when an entry is lost or added without this number being changed too. It checks
// the count alone: a wrong number beside a name would still compile.
static_assert(std::size(kErrorNames) == 100, "every named display error has its entry");

}  // namespace

// The result is never null and must not be freed or written to. The table lists DDERR_ codes only,
// so a success code passed in comes back as the fallback text as well.
const char* DDErrorString(HRESULT code) {
    // A plain linear search is enough for a hundred entries. If two entries ever had the same
    // code, the upper one would win.
    for (const ErrorName& e : kErrorNames) {
        if (e.code == code) return e.name;
    }
    // Two different unlisted codes give this same text, so a caller that must tell them apart has
    // to log the number too.
    return "UNKNOWN ERROR";
}
