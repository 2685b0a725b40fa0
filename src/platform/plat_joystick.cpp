// Joysticks through SDL: enumeration, opening and polled state.
#include "platform/plat_joystick.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace {

SDL_Joystick* Js(void* p) { return static_cast<SDL_Joystick*>(p); }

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
bool g_testInit = false;
std::vector<int> g_refused;

SDL_Joystick* Virtual(int index) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    for (SDL_Joystick* j : g_virtual) {
        if (SDL_JoystickInstanceID(j) == id) return j;
    }
    return nullptr;
}

bool TestRefused(int index) { return std::find(g_refused.begin(), g_refused.end(), index) != g_refused.end(); }

}  // namespace

int PLAT_JoystickScaleAxis(int raw) {
    const long long v = std::clamp(raw, -32768, 32767);
    return static_cast<int>(((v + 32768) * 200 + 32767) / 65535) - 100;
}

bool PLAT_JoystickInit() { return SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0; }
void PLAT_JoystickQuit() { SDL_QuitSubSystem(SDL_INIT_JOYSTICK); }

int PLAT_JoystickCount() {
    const int n = SDL_NumJoysticks();
    return n > 0 ? n : 0;
}

const char* PLAT_JoystickName(int index) {
    const char* name = SDL_JoystickNameForIndex(index);
    return name ? name : "";
}

bool PlatJoystick::Open(int index) {
    Close();
    if (TestRefused(index)) return false;
    device_ = SDL_JoystickOpen(index);
    return device_ != nullptr;
}

void PlatJoystick::Close() {
    // SDL_Quit closes every joystick itself; a handle outliving it is dropped.
    if (device_ != nullptr && SDL_WasInit(SDL_INIT_JOYSTICK) != 0) SDL_JoystickClose(Js(device_));
    device_ = nullptr;
}

void PlatJoystick::Poll(PlatJoyState* state) const {
    if (device_ == nullptr) return;
    SDL_JoystickUpdate();
    SDL_Joystick* j = Js(device_);
    PlatJoyState s;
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

int PLAT_JoystickTestAttach(const char* name, int axes, int buttons, int hats) {
    if (!g_testInit) {
        if (!PLAT_JoystickInit()) return -1;
        g_testInit = true;
    }
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = static_cast<Uint16>(axes);
    desc.nbuttons = static_cast<Uint16>(buttons);
    desc.nhats = static_cast<Uint16>(hats);
    desc.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return -1;
    SDL_Joystick* j = SDL_JoystickOpen(index);
    if (j == nullptr) return -1;
    g_virtual.push_back(j);
    return index;
}

void PLAT_JoystickTestSetAxis(int index, int axis, int raw) {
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
    g_refused.clear();
    if (!g_testInit) return;
    if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
        for (SDL_Joystick* j : g_virtual) SDL_JoystickClose(j);
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) {
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        }
        PLAT_JoystickQuit();
    }
    g_virtual.clear();
    g_testInit = false;
}

void PLAT_JoystickTestRefuseOpen(int index, bool refuse) {
    g_refused.erase(std::remove(g_refused.begin(), g_refused.end(), index), g_refused.end());
    if (refuse) g_refused.push_back(index);
}
