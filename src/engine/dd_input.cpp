// Joysticks: finding, opening and polling them, and their eight-way direction.
#include "engine/dd_input.h"

#include <cstring>

#include "engine/dd.h"

namespace {

// Keeps a packed list of the attached joysticks with the last state polled from each, and answers
// questions about axes, buttons and direction from that stored state. DDInput_Initialise starts
// the subsystem and fills the list, DDInput_Refresh follows devices that come and go, and
// DDInput_Close empties it. The getters never touch the device, so their answers change only after
// DDInput_Poll. Joysticks are addressed by their place in the list, which can shift when one is
// removed; the instance id is what identifies a device across a refresh.
struct JoystickRecord {
    int index = -1;       // SDL's device index when it was found
    int id = -1;          // the device's instance id
    PlatJoystick device;  // not open when opening failed
    PlatJoyState state;   // the last polled state
    char name[80] = {};
};

// Only the first NumJoysticks records are in use, with no holes between them; the rest are kept in
// their reset form.
JoystickRecord Joystick[DDINPUT_MAX_JOYSTICKS];
int NumJoysticks = 0;
bool Open = false;  // the joystick subsystem is ours

// An unknown joystick reads as a default state, so the getters built on this need no range check
// of their own for it.
const PlatJoyState& State(int joystick) {
    static const PlatJoyState centred;
    if (joystick < 0 || joystick >= NumJoysticks) return centred;
    return Joystick[joystick].state;
}

bool Hat(uint32_t pov, uint32_t from, uint32_t to) { return pov >= from && pov <= to; }

void Record(JoystickRecord& r, int index) {
    r.index = index;
    r.id = PLAT_JoystickInstanceId(index);
    // Names longer than the record holds are cut to 79 characters.
    std::strncpy(r.name, PLAT_JoystickName(index), sizeof r.name - 1);
    // strncpy writes no terminator when the name fills the space it is given.
    r.name[sizeof r.name - 1] = '\0';
}

// Puts a record back to its initial values, closing the device first.
void Forget(JoystickRecord& r) {
    r.device.Close();
    r.index = -1;
    r.id = -1;
    r.state = PlatJoyState{};
    r.name[0] = '\0';
}

// Compares instance ids, because a device index may pass to another device when one is unplugged.
bool Attached(int id) {
    const int attached = PLAT_JoystickCount();
    for (int i = 0; i < attached; ++i) {
        if (PLAT_JoystickInstanceId(i) == id) return true;
    }
    return false;
}

bool Recorded(int id) {
    for (int j = 0; j < NumJoysticks; ++j) {
        if (Joystick[j].id == id) return true;
    }
    return false;
}

}  // namespace

// Closes first, so it can be called again to start over. When a device fails to open it returns
// false, but the subsystem stays up and the records stay listed until DDInput_Close.
bool DDInput_Initialise() {
    DDInput_Close();
    if (!PLAT_JoystickInit()) return false;
    Open = true;
    const int attached = PLAT_JoystickCount();
    while (NumJoysticks < DDINPUT_MAX_JOYSTICKS && NumJoysticks < attached) {
        Record(Joystick[NumJoysticks], NumJoysticks);
        ++NumJoysticks;
    }
    for (int j = 0; j < NumJoysticks; ++j) {
        if (!Joystick[j].device.Open(Joystick[j].index)) return false;
    }
    return true;
}

void DDInput_Close() {
    // The devices are closed before the subsystem that provides them is shut down.
    for (JoystickRecord& r : Joystick) Forget(r);
    NumJoysticks = 0;
    if (Open) PLAT_JoystickQuit();
    Open = false;
}

// Returns true when the list changed, after which callers should look up again any joystick number
// they hold. Removals come first, which frees places for new devices.
bool DDInput_Refresh() {
    if (!Open) return false;
    bool changed = false;
    // j does not advance after a removal, because the next record has moved into its place: when 1
    // of 0, 1, 2 goes, the old 2 becomes 1 and must still be checked.
    for (int j = 0; j < NumJoysticks;) {
        if (Attached(Joystick[j].id)) {
            ++j;
            continue;
        }
        DDErrorLogf("Joystick removed: %s", Joystick[j].name);
        Forget(Joystick[j]);
        for (int k = j; k + 1 < NumJoysticks; ++k) {
            // Swapped rather than copied, so each open device keeps a single owner while the
            // closed one travels to the end.
            Joystick[k].device.Swap(Joystick[k + 1].device);
            Joystick[k].index = Joystick[k + 1].index;
            Joystick[k].id = Joystick[k + 1].id;
            Joystick[k].state = Joystick[k + 1].state;
            std::memcpy(Joystick[k].name, Joystick[k + 1].name, sizeof Joystick[k].name);
        }
        --NumJoysticks;
        Forget(Joystick[NumJoysticks]);
        changed = true;
    }
    const int attached = PLAT_JoystickCount();
    for (int i = 0; i < attached && NumJoysticks < DDINPUT_MAX_JOYSTICKS; ++i) {
        if (Recorded(PLAT_JoystickInstanceId(i))) continue;
        JoystickRecord& r = Joystick[NumJoysticks];
        Record(r, i);
        // A device that will not open is still listed, so the next refresh finds it recorded and
        // does not try and log it again.
        if (!r.device.Open(i)) DDErrorLogf("Joystick added but could not be opened: %s", r.name);
        else DDErrorLogf("Joystick added: %s", r.name);
        ++NumJoysticks;
        changed = true;
    }
    return changed;
}

int DDInput_NumJoysticks() { return NumJoysticks; }

int DDInput_JoystickId(int joystick) {
    if (joystick < 0 || joystick >= NumJoysticks) return -1;
    return Joystick[joystick].id;
}

const char* DDInput_JoystickName(int joystick) {
    if (joystick < 0 || joystick >= NumJoysticks) return "";
    return Joystick[joystick].name;
}

void DDInput_Poll(int joystick) {
    if (joystick < 0 || joystick >= NumJoysticks) return;
    JoystickRecord& r = Joystick[joystick];
    // A joystick that is not open keeps its previous state.
    if (r.device.IsOpen()) r.device.Poll(&r.state);
}

// Stick and hat are combined, so either can give a direction. The stick must pass 30 units from
// the centre; exactly 30 still counts as centred.
int DDInput_DirectionFromState(const PlatJoyState& s) {
    // Hat ranges include both ends, so a hat exactly between two sectors
    // sets both; the centred value is above every range.
    const uint32_t pov = s.rgdwPOV[0];
    // Up needs two ranges because the hat's circle starts and ends there. A hat at 4500 also lies
    // in the right range and so gives up-right.
    const bool up = s.lY < -30 || Hat(pov, 0, 4500) || Hat(pov, 31500, 36000);
    const bool right = s.lX > 30 || Hat(pov, 4500, 13500);
    const bool down = s.lY > 30 || Hat(pov, 13500, 22500);
    const bool left = s.lX < -30 || Hat(pov, 22500, 31500);
    const int bits = (up ? 1 : 0) | (right ? 2 : 0) | (down ? 4 : 0) | (left ? 8 : 0);
    switch (bits) {
    case 1: return DDINPUT_UP;
    case 1 | 2: return DDINPUT_UP_RIGHT;
    case 2: return DDINPUT_RIGHT;
    case 2 | 4: return DDINPUT_DOWN_RIGHT;
    case 4: return DDINPUT_DOWN;
    case 4 | 8: return DDINPUT_DOWN_LEFT;
    case 8: return DDINPUT_LEFT;
    case 1 | 8: return DDINPUT_UP_LEFT;
    // Reached when nothing is pressed and also when directions conflict: stick left with hat right
    // sets 8 and 2, which match no case.
    default: return DDINPUT_NONE;
    }
}

int DDInput_GetDigital_Direction(int joystick) { return DDInput_DirectionFromState(State(joystick)); }

int DDInput_XAxis(int joystick) { return State(joystick).lX; }
int DDInput_YAxis(int joystick) { return State(joystick).lY; }
int DDInput_ZAxis(int joystick) { return State(joystick).lZ; }
int DDInput_XRotation(int joystick) { return State(joystick).lRx; }
int DDInput_YRotation(int joystick) { return State(joystick).lRy; }
int DDInput_ZRotation(int joystick) { return State(joystick).lRz; }

int DDInput_Slider(int joystick, int slider) {
    if (slider < 0 || slider > 1) return 0;
    return State(joystick).rglSlider[slider];
}

unsigned int DDInput_POVHat(int joystick, int hat) {
    if (hat < 0 || hat > 3) return PLAT_JOY_POV_CENTRED;
    return State(joystick).rgdwPOV[hat];
}

// Button b becomes bit b, so buttons 0 and 3 held together give 9. With button 31 held the result
// is negative, so test bits rather than compare with zero by sign.
int DDInput_Buttons(int joystick) {
    const PlatJoyState& s = State(joystick);
    uint32_t mask = 0;
    for (int b = 0; b < 32; ++b) {
        if (s.rgbButtons[b] != 0) mask |= 1u << b;
    }
    return static_cast<int>(mask);
}
