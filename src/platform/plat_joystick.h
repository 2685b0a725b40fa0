// Joysticks over SDL2's joystick API, delivering the classic joystick state
// record: X and Y scaled to -100..+100, four hats in hundredths of a degree
// clockwise from north, 32 buttons.
#pragma once

#include <cstdint>

constexpr uint32_t PLAT_JOY_POV_CENTRED = 0xFFFFFFFFu;

// The state of one joystick. SDL's axes fill it in order: 0 X and 1 Y (scaled
// to -100..+100, centre 0), 2 Z, 3 X rotation, 4 Y rotation, 5 Z rotation,
// 6 and 7 the two sliders; those six keep SDL's raw range -32768..+32767,
// since nothing gives them a range. Missing axes read 0, missing hats read
// centred and missing buttons read released.
struct PlatJoyState {
    int32_t lX = 0, lY = 0, lZ = 0;
    int32_t lRx = 0, lRy = 0, lRz = 0;
    int32_t rglSlider[2] = {0, 0};
    uint32_t rgdwPOV[4] = {PLAT_JOY_POV_CENTRED, PLAT_JOY_POV_CENTRED, PLAT_JOY_POV_CENTRED, PLAT_JOY_POV_CENTRED};
    uint8_t rgbButtons[32] = {};
};
static_assert(sizeof(PlatJoyState) == 80, "the joystick state keeps its classic 80-byte layout");

// SDL's -32768..+32767 to -100..+100, rounded to the nearest step.
int PLAT_JoystickScaleAxis(int raw);

// The joystick subsystem (with SDL's game controller mappings: its own
// database and SDL_GAMECONTROLLERCONFIG); Init and Quit pair up and may nest.
bool PLAT_JoystickInit();
void PLAT_JoystickQuit();
// Attached joysticks, in SDL's order. A device index can change when another
// device goes; the instance id stays the device's own while it is attached.
int PLAT_JoystickCount();
const char* PLAT_JoystickName(int index);  // never null; a pad's mapped name
int PLAT_JoystickInstanceId(int index);    // -1 for an index out of range
// True for a pad that has a controller mapping: it is read through the
// mapping, so every common pad gives the same state:
//   X, Y: the left stick; hat 0: the d-pad;
//   buttons 0 south (jump), 1 east, 2 west, 3 north, 4 left shoulder,
//   5 right shoulder, 6 back, 7 start, 8 left stick, 9 right stick,
//   10 guide, 11 left trigger, 12 right trigger (held past half way).
bool PLAT_JoystickIsController(int index);

// One opened joystick; closes itself.
class PlatJoystick {
public:
    PlatJoystick() = default;
    ~PlatJoystick() { Close(); }
    PlatJoystick(const PlatJoystick&) = delete;
    PlatJoystick& operator=(const PlatJoystick&) = delete;
    // Swaps the handles (moving a record keeps its device open).
    void Swap(PlatJoystick& other) noexcept;

    bool Open(int index);
    void Close();
    bool IsOpen() const { return device_ != nullptr; }
    // Asks the device for fresh values, then reads them all; a device pulled
    // out since it was opened reads centred and released.
    void Poll(PlatJoyState* state) const;

private:
    void* device_ = nullptr;      // the joystick
    void* controller_ = nullptr;  // its controller mapping, when it has one
};

// Test hooks: virtual joysticks (no hardware needed) that the enumeration
// finds like real ones, and a refusal to open a given index.
int PLAT_JoystickTestAttach(const char* name, int axes, int buttons, int hats);  // its index, -1 on failure
void PLAT_JoystickTestSetAxis(int index, int axis, int raw);
void PLAT_JoystickTestSetButton(int index, int button, bool down);
// Hat position in hundredths of a degree (0, 4500... 31500) or PLAT_JOY_POV_CENTRED.
void PLAT_JoystickTestSetHat(int index, int hat, uint32_t hundredths);
void PLAT_JoystickTestDetachAll();
// A virtual pad that SDL maps as a game controller. Its raw layout is not the
// mapped one: raw buttons 0 south, 1 east, 2 west, 3 north, 4 start, 5 d-pad
// up, 6 down, 7 left, 8 right; raw axes 0, 1 left stick, 2, 3 right stick,
// 4, 5 the triggers; no hat. Returns its index, -1 on failure.
int PLAT_JoystickTestAttachPad(const char* name);
// Unplugs one attached virtual device, as a player pulling the cable.
void PLAT_JoystickTestDetach(int index);
void PLAT_JoystickTestRefuseOpen(int index, bool refuse);
