// Joysticks through SDL: enumeration, opening and polled state.
#include "platform/plat_joystick.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace {

SDL_Joystick* Js(void* p) { return static_cast<SDL_Joystick*>(p); }
SDL_GameController* Pad(void* p) { return static_cast<SDL_GameController*>(p); }

// The fixed order in which a mapped pad's buttons fill the state.
constexpr SDL_GameControllerButton kPadButtons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
};

// The d-pad's four buttons as the hat a plain joystick would report.
uint32_t PadHat(SDL_GameController* pad) {
    const bool up = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP) != 0;
    const bool down = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0;
    const bool left = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0;
    const bool right = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0;
    // Opposite buttons cancel: with up and down both held dy is 0, so the result depends on left
    // and right alone.
    const int dy = (down ? 1 : 0) - (up ? 1 : 0);
    const int dx = (right ? 1 : 0) - (left ? 1 : 0);
    static const uint32_t kHat[3][3] = {{31500, 0, 4500}, {27000, PLAT_JOY_POV_CENTRED, 9000}, {22500, 18000, 13500}};
    // Rows run up, level, down and columns left, middle, right, hence the +1 on both. Up with
    // right gives dy -1 and dx 1, so kHat[0][2], which is 4500; nothing held lands on the centred
    // middle cell.
    return kHat[dy + 1][dx + 1];
}

// Only SDL's eight directions have an angle; the centred hat and any other bit combination read as
// centred.
uint32_t HatToHundredths(Uint8 hat) {
    switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return PLAT_JOY_POV_CENTRED;
    }
}

// The inverse of HatToHundredths. It matches exact angles and does no rounding, so 4600 centres
// the hat just as PLAT_JOY_POV_CENTRED does.
Uint8 HundredthsToHat(uint32_t h) {
    switch (h) {
    case 0: return SDL_HAT_UP;
    case 4500: return SDL_HAT_RIGHTUP;
    case 9000: return SDL_HAT_RIGHT;
    case 13500: return SDL_HAT_RIGHTDOWN;
    case 18000: return SDL_HAT_DOWN;
    case 22500: return SDL_HAT_LEFTDOWN;
    case 27000: return SDL_HAT_LEFT;
    case 31500: return SDL_HAT_LEFTUP;
    default: return SDL_HAT_CENTERED;
    }
}

// The test hooks' own handles on their virtual joysticks (setting a virtual
// joystick's values needs it opened).
std::vector<SDL_Joystick*> g_virtual;
// True while the test hooks hold one joystick initialisation of their own, taken by the first
// attach and given back by PLAT_JoystickTestDetachAll.
bool g_testInit = false;
std::vector<int> g_refused;

// Matches by instance id because a device index shifts when another device goes. Null when the
// hooks hold no handle for that device, which turns the setters and the detach into no-ops for
// real joysticks.
SDL_Joystick* Virtual(int index) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    for (SDL_Joystick* j : g_virtual) {
        if (SDL_JoystickInstanceID(j) == id) return j;
    }
    return nullptr;
}

// Refusals are kept by index, not by device, so one stays with its position when the devices
// shift.
bool TestRefused(int index) { return std::find(g_refused.begin(), g_refused.end(), index) != g_refused.end(); }

}  // namespace

int PLAT_JoystickScaleAxis(int raw) {
    const long long v = std::clamp(raw, -32768, 32767);
    // Shifts the range to 0..65535, scales it to 0..200 with half the divisor added for rounding,
    // then moves it down by 100. The sum is never negative, so the division rounds alike on both
    // sides of the centre: raw 0 gives 6586367 / 65535 = 100, hence 0, and 16384 gives 150, hence
    // 50.
    return static_cast<int>(((v + 32768) * 200 + 32767) / 65535) - 100;
}

bool PLAT_JoystickInit() { return SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0; }
void PLAT_JoystickQuit() { SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER); }

int PLAT_JoystickCount() {
    const int n = SDL_NumJoysticks();
    // SDL reports an error as a negative number; callers then see no joysticks.
    return n > 0 ? n : 0;
}

const char* PLAT_JoystickName(int index) {
    // The mapped name comes first, then the joystick's own, then an empty string.
    const char* name = PLAT_JoystickIsController(index) ? SDL_GameControllerNameForIndex(index) : nullptr;
    if (name == nullptr) name = SDL_JoystickNameForIndex(index);
    return name ? name : "";
}

int PLAT_JoystickInstanceId(int index) {
    if (index < 0 || index >= PLAT_JoystickCount()) return -1;
    return SDL_JoystickGetDeviceInstanceID(index);
}

bool PLAT_JoystickIsController(int index) {
    // The range is checked first, so SDL is asked only about an index that exists.
    return index >= 0 && index < PLAT_JoystickCount() && SDL_IsGameController(index) == SDL_TRUE;
}

// Both handles must move together: Close picks its SDL call by controller_, and device_ may belong
// to that controller.
void PlatJoystick::Swap(PlatJoystick& other) noexcept {
    std::swap(device_, other.device_);
    std::swap(controller_, other.controller_);
}

bool PlatJoystick::Open(int index) {
    // Lets go of any earlier device first, so a failed or refused Open leaves the object closed.
    Close();
    if (TestRefused(index)) return false;
    if (PLAT_JoystickIsController(index)) {
        controller_ = SDL_GameControllerOpen(index);
        // This joystick is borrowed from the controller and is not closed separately.
        if (controller_ != nullptr) device_ = SDL_GameControllerGetJoystick(Pad(controller_));
    }
    // Reached for a device without a mapping, and also for a pad that would not open as a
    // controller, which is then read as a plain joystick.
    if (device_ == nullptr) device_ = SDL_JoystickOpen(index);
    return device_ != nullptr;
}

void PlatJoystick::Close() {
    // SDL_Quit closes every joystick itself; a handle outliving it is dropped.
    if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
        // Closing the controller also releases its joystick, so only one of the two calls may run.
        if (controller_ != nullptr) SDL_GameControllerClose(Pad(controller_));
        else if (device_ != nullptr) SDL_JoystickClose(Js(device_));
    }
    device_ = nullptr;
    controller_ = nullptr;
}

void PlatJoystick::Poll(PlatJoyState* state) const {
    // With nothing open the caller's record is left as it was, not centred.
    if (device_ == nullptr) return;
    SDL_JoystickUpdate();
    SDL_Joystick* j = Js(device_);
    // Starts centred and released, so whatever the device lacks keeps those values.
    PlatJoyState s;
    if (!SDL_JoystickGetAttached(j)) {  // pulled out: centred, nothing held
        *state = s;
        return;
    }
    if (controller_ != nullptr) {
        SDL_GameController* pad = Pad(controller_);
        // Only the left stick is scaled; the right one stays raw. Z, Z rotation and the sliders
        // remain 0 for a pad.
        s.lX = PLAT_JoystickScaleAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
        s.lY = PLAT_JoystickScaleAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
        s.lRx = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX);
        s.lRy = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY);
        s.rgdwPOV[0] = PadHat(pad);
        int b = 0;
        // The eleven listed buttons take slots 0 to 10, which leaves b at 11 for the left trigger
        // and 12 for the right.
        for (SDL_GameControllerButton button : kPadButtons) {
            s.rgbButtons[b++] = SDL_GameControllerGetButton(pad, button) ? 0x80 : 0;
        }
        // Triggers are axes running from 0 to 32767, so a reading above 16384 counts as a press
        // and exactly 16384 does not.
        s.rgbButtons[b++] = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 16384 ? 0x80 : 0;
        s.rgbButtons[b] = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 16384 ? 0x80 : 0;
        *state = s;
        return;
    }
    // Lists the fields in SDL's axis order. The limits of 8, 4 and 32 below keep a device with
    // more controls from writing past the record.
    int32_t* const axes[8] = {&s.lX, &s.lY, &s.lZ, &s.lRx, &s.lRy, &s.lRz, &s.rglSlider[0], &s.rglSlider[1]};
    const int numAxes = std::min(SDL_JoystickNumAxes(j), 8);
    for (int a = 0; a < numAxes; ++a) {
        const int raw = SDL_JoystickGetAxis(j, a);
        *axes[a] = a < 2 ? PLAT_JoystickScaleAxis(raw) : raw;
    }
    const int numHats = std::min(SDL_JoystickNumHats(j), 4);
    for (int h = 0; h < numHats; ++h) s.rgdwPOV[h] = HatToHundredths(SDL_JoystickGetHat(j, h));
    const int numButtons = std::min(SDL_JoystickNumButtons(j), 32);
    for (int b = 0; b < numButtons; ++b) s.rgbButtons[b] = SDL_JoystickGetButton(j, b) ? 0x80 : 0;
    *state = s;
}

namespace {

// Attaches a virtual device and keeps the handle that sets its values.
int AttachVirtual(SDL_VirtualJoystickDesc& desc, const char* name) {
    // Initialises once however many devices are attached, to match the single quit in
    // PLAT_JoystickTestDetachAll.
    if (!g_testInit) {
        if (!PLAT_JoystickInit()) return -1;
        g_testInit = true;
    }
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return -1;
    SDL_Joystick* j = SDL_JoystickOpen(index);
    if (j == nullptr) return -1;
    g_virtual.push_back(j);
    return index;
}

}  // namespace

int PLAT_JoystickTestAttach(const char* name, int axes, int buttons, int hats) {
    SDL_VirtualJoystickDesc desc;
    // Clears the masks and callbacks too, so whatever is not set below counts as absent.
    SDL_zero(desc);
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = static_cast<Uint16>(axes);
    desc.nbuttons = static_cast<Uint16>(buttons);
    desc.nhats = static_cast<Uint16>(hats);
    return AttachVirtual(desc, name);
}

int PLAT_JoystickTestAttachPad(const char* name) {
    // SDL maps a virtual pad from the buttons it has, numbering the raw
    // buttons in its own order of pad buttons.
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    // One bit for each of the six pad axes: (1 << 6) - 1 is 0x3F.
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    // Must equal the number of buttons put in the mask below.
    desc.nbuttons = 9;
    for (SDL_GameControllerButton b :
         {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
          SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
          SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}) {
        desc.button_mask |= 1u << b;
    }
    return AttachVirtual(desc, name);
}

void PLAT_JoystickTestDetach(int index) {
    SDL_Joystick* j = Virtual(index);
    if (j == nullptr) return;
    // Dropped from the list before it is closed, so Virtual never looks at a closed handle.
    g_virtual.erase(std::remove(g_virtual.begin(), g_virtual.end(), j), g_virtual.end());
    SDL_JoystickClose(j);
    SDL_JoystickDetachVirtual(index);
}

void PLAT_JoystickTestSetAxis(int index, int axis, int raw) {
    // Clamped before narrowing, since 40000 would otherwise wrap to -25536. PlatJoystick::Poll
    // sees the new value through its SDL_JoystickUpdate.
    if (SDL_Joystick* j = Virtual(index))
        SDL_JoystickSetVirtualAxis(j, axis, static_cast<Sint16>(std::clamp(raw, -32768, 32767)));
}

void PLAT_JoystickTestSetButton(int index, int button, bool down) {
    if (SDL_Joystick* j = Virtual(index)) SDL_JoystickSetVirtualButton(j, button, down ? 1 : 0);
}

void PLAT_JoystickTestSetHat(int index, int hat, uint32_t hundredths) {
    if (SDL_Joystick* j = Virtual(index)) SDL_JoystickSetVirtualHat(j, hat, HundredthsToHat(hundredths));
}

void PLAT_JoystickTestDetachAll() {
    // Comes before the early return because a refusal can be set without any virtual device
    // attached.
    g_refused.clear();
    if (!g_testInit) return;
    // Once SDL has shut down, its handles are already gone and are only forgotten here.
    if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
        for (SDL_Joystick* j : g_virtual) SDL_JoystickClose(j);
        // Goes from the last index down, as each detach moves the later devices one place lower.
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) {
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        }
        PLAT_JoystickQuit();
    }
    g_virtual.clear();
    g_testInit = false;
}

void PLAT_JoystickTestRefuseOpen(int index, bool refuse) {
    // Removing the index first keeps it in the list at most once, so repeated refusals are lifted
    // by a single call with false. Only PlatJoystick::Open heeds the list; the device is still
    // counted and named.
    g_refused.erase(std::remove(g_refused.begin(), g_refused.end(), index), g_refused.end());
    if (refuse) g_refused.push_back(index);
}
