// The main menu: the junk box drops in, the logo slides together, the theme
// plays, the agent and a robot act out a short scene on a 30-second loop,
// and the six items lead to the other screens or into a new game.
#include "screens/qor_state_main_menu.h"

#include <initializer_list>

#include "actors/qor_agent.h"
#include "actors/qor_robots.h"
#include "core/qor_game_world.h"
#include "core/qor_random.h"
#include "core/qor_settings.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "engine/dd_sprites.h"
#include "platform/plat_keys.h"
#include "puzzle/qor_code.h"
#include "puzzle/qor_palmcomp.h"
#include "screens/qor_mission_save.h"
#include "screens/qor_screen_common.h"
#include "screens/qor_state_main_menu_internal.h"
#include "services/qor_sound.h"
#include "world/qor_complex.h"

MainMenuItemType CurrentMainMenuOption = MENU_NEW_GAME;
bool MainMenuHasSave = false;
bool MainMenuAsking = false;

int MainMenuStartTime = 0;
int MainMenuUpdateTime = 0;
int MENU_SeqTime = 0;
int MENU_SeqPos = 0;

// The agent walks in from the left, searches and walks off to the right; a
// robot rolls in from the right; the agent comes back, the robot changes its
// program, the agent somersaults past it and stops.
const MenuActionType MenuActionSeq[MENU_NUM_ACTIONS] = {
    {MENU_ACTION_AGENT, 0, 1, -50, 292},
    {MENU_ACTION_AGENT_ACTION, 3000, RUN_RIGHT, 0, 0},
    {MENU_ACTION_AGENT_ACTION, 5200, STAND, 0, 0},
    {MENU_ACTION_AGENT_ACTION, 5400, SEARCH, 0, 0},
    {MENU_ACTION_AGENT_ACTION, 7400, STAND, 0, 0},
    {MENU_ACTION_AGENT_ACTION, 7500, RUN_RIGHT, 0, 0},
    {MENU_ACTION_AGENT_ACTION, 10000, STAND, 0, 0},
    {MENU_ACTION_AGENT, 10000, 0, 0, 0},
    {MENU_ACTION_ROBOT, 10000, 0, 680, 270},
    {MENU_ACTION_ROBOT_PROGRAM, 10000, 0, 3, 0},
    {MENU_ACTION_AGENT, 19000, 1, 690, 292},
    {MENU_ACTION_AGENT_ACTION, 19000, RUN_LEFT, 0, 0},
    {MENU_ACTION_ROBOT_PROGRAM, 19500, 0, 19, 0},
    {MENU_ACTION_AGENT_ACTION, 21200, TUMBLE_LEFT, 0, 0},
    {MENU_ACTION_AGENT_ACTION, 22000, RUN_LEFT, 0, 0},
    {MENU_ACTION_AGENT_ACTION, 24000, STAND, 0, 0},
    {MENU_ACTION_RESTART, 30000, 0, 0, 0},
};

namespace {

constexpr int kItemWidth = 214;
constexpr int kItemHeight = 21;
constexpr int kItemX = 65;
constexpr int kItemY = 330;
constexpr int kHintWidth = 214;
constexpr int kHintHeight = 51;
constexpr int kHintPitch = 52;
constexpr int kHintX = 359;
constexpr int kHintY = 405;
// The question over the list: the list's width, two lines of the pocket
// computer's font on the hints' glass.
constexpr int kAskX = kItemX - 8;
constexpr int kAskY = kItemY + 30;
constexpr int kAskWidth = 500;
constexpr int kAskHeight = 66;

bool MenuEnteredBefore = false;

DDBitmap* MainMenuScreenBg = nullptr;
DDBitmap* LogoBg = nullptr;
DDBitmap* Logo = nullptr;
DDBitmap* Junkbox = nullptr;
DDBitmap* MenuItemBitmap = nullptr;
DDBitmap* MenuInfoBitmap = nullptr;

// The menu's pictures stay loaded for the run once they have been loaded.
void LoadOnce(DDBitmap*& bitmap, const char* fileName, bool blackTransparent) {
    if (bitmap != nullptr) return;
    bitmap = DDBITMAP_Load(fileName);
    if (bitmap != nullptr && blackTransparent) DDBitmap_SetTransparent(bitmap, 0);
}

TRobot* Robot(int i) { return i >= 0 && i < QOR_NUM_ROBOTS ? Robots[i] : nullptr; }

void CarryOut(const MenuActionType& action) {
    switch (action.kind) {
    case MENU_ACTION_AGENT:
        if (action.p1 != 0) {
            QOR_AGENT_SetDisplayed(true);
            QOR_AGENT_SetInitialKeyPosition(STAND_POS, action.p2, action.p3);
            QOR_AGENT_SetAction(STAND);
        } else {
            QOR_AGENT_SetDisplayed(false);
        }
        break;
    case MENU_ACTION_AGENT_ACTION: QOR_AGENT_SetAction(static_cast<QOR_AGENT_ActionType>(action.p1)); break;
    case MENU_ACTION_ROBOT:
        if (TRobot* robot = Robot(action.p1)) {
            robot->SetActive(true);
            robot->SetPosition(action.p2, action.p3);
        }
        break;
    case MENU_ACTION_ROBOT_PROGRAM:
        if (TRobot* robot = Robot(action.p1)) robot->SetAIProgram(action.p2);
        break;
    case MENU_ACTION_RESTART:
        QOR_SCREEN_HideActors();
        MENU_SeqPos = -1;  // the loop's step makes it record 0
        MENU_SeqTime = 0;
        break;
    default: break;
    }
}

// Every record whose time has come, in order: a long frame carries out all
// the records it spans in that frame.
void RunScript(int dt) {
    MENU_SeqTime += dt;
    while (MENU_SeqPos >= 0 && MENU_SeqPos < MENU_NUM_ACTIONS && MENU_SeqTime >= MenuActionSeq[MENU_SeqPos].time) {
        CarryOut(MenuActionSeq[MENU_SeqPos]);
        ++MENU_SeqPos;
    }
}

void DrawTitle(int t) {
    if (t <= 500) DDBitmap_Draw(g_pDDSBack, Junkbox, 120, 44 * t / 500 - 40);
    else DDBitmap_Draw(g_pDDSBack, Junkbox, 120, 4);
    if (t <= 1500) {
        // The lettering rides on its plate, so it never shows off the sign.
        const int u = t - 500;
        const int x = 640 - 608 * u / 1000;
        DDBitmap_Draw(g_pDDSBack, LogoBg, x, 52);
        DDBitmap_Draw(g_pDDSBack, Logo, x, 92);
    } else {
        DDBitmap_Draw(g_pDDSBack, LogoBg, 32, 52);
        DDBitmap_Draw(g_pDDSBack, Logo, 32, 92);
    }
}

void DrawItem(MainMenuItemType item, int y) {
    const int sx = item == CurrentMainMenuOption ? kItemWidth : 0;
    DDBitmap_DrawSub(g_pDDSBack, MenuItemBitmap, kItemX, y, sx, kItemHeight * QOR_MAINMENU_StripRow(item), kItemWidth,
                     kItemHeight);
}

// With a mission saved, CONTINUE heads the list, one line higher up.
void DrawItems() {
    const int top = MainMenuHasSave ? kItemY - kItemHeight : kItemY;
    if (MainMenuHasSave) DrawItem(MENU_CONTINUE, top);
    const int first = MainMenuHasSave ? top + kItemHeight : top;
    for (int i = 0; i < QOR_MAINMENU_NUM_ITEMS; ++i)
        DrawItem(static_cast<MainMenuItemType>(i), first + kItemHeight * i);
    DDBitmap_DrawSub(g_pDDSBack, MenuInfoBitmap, kHintX, kHintY, 0,
                     kHintPitch * QOR_MAINMENU_StripRow(CurrentMainMenuOption), kHintWidth, kHintHeight);
}

// The glass of the hints with a lit frame, and the question on it.
void DrawQuestion() {
    QOR_SCREEN_DrawGlassPanel(kAskX, kAskY, kAskX + kAskWidth, kAskY + kAskHeight);
    DDBitmap_DrawText(g_pDDSBack, PalmCompFont, "ABANDON THE SAVED MISSION?", kAskX + 16, kAskY + 10);
    DDBitmap_DrawText(g_pDDSBack, PalmCompFont, "RETURN: YES     ESCAPE: NO", kAskX + 16, kAskY + 38);
}

void Select(MainMenuItemType item) { CurrentMainMenuOption = item; }

// Up and down go round the lines there are.
void MoveUp() {
    if (CurrentMainMenuOption == MENU_CONTINUE) Select(MENU_EXIT);
    else if (CurrentMainMenuOption == MENU_NEW_GAME) Select(MainMenuHasSave ? MENU_CONTINUE : MENU_EXIT);
    else CurrentMainMenuOption--;
}

void MoveDown() {
    if (CurrentMainMenuOption == MENU_CONTINUE) Select(MENU_NEW_GAME);
    else if (CurrentMainMenuOption == MENU_EXIT) Select(MainMenuHasSave ? MENU_CONTINUE : MENU_NEW_GAME);
    else CurrentMainMenuOption++;
}

void Answer(int key) {
    if (key == VK_ESCAPE) {
        MainMenuAsking = false;
    } else if (key == VK_RETURN) {
        MainMenuAsking = false;
        MainMenuHasSave = false;
        DDErrorLog("The saved mission is abandoned.");
        QOR_MISSION_Remove();
        QOR_MAINMENU_StartNewGame();
    }
}

void ContinueMission() {
    if (QOR_MISSION_Continue(MainMenuUpdateTime)) return;
    // The save was refused and moved aside: only a new game is left.
    MainMenuHasSave = false;
    Select(MENU_NEW_GAME);
}

}  // namespace

int QOR_MAINMENU_StripRow(int item) {
    // The strips after CONTINUE are NEW GAME at EASY, MEDIUM and HARD.
    constexpr int kNewGameRows = 7;
    if (item != MENU_NEW_GAME) return item;
    const int d = (Difficulty >= EASY && Difficulty <= HARD) ? Difficulty : HARD;
    return kNewGameRows + d;
}

void QOR_MAINMENU_StartNewGame() {
    QOR_SOUND_StopMusic();
    DDErrorLog("Init game");
    QOR_GAMEWORLD_InitGame();
    QOR_PALMCOMP_StartGame();
    QOR_CODE_ClearWorkingList();
    // The complex seeds the random numbers; the password is drawn after it so
    // that a fixed seed gives the same password as well as the same complex.
    DDErrorLog("Generating complex");
    QOR_COMPLEX_Generate();
    DDErrorLog("making Puzzle pieces");
    QOR_CODE_MakePuzzlePieces(QOR_RANDOM_Next() % QOR_CODE_NUM_PASSWORDS);
    DDErrorLog("Enter elevator state");
    GameState = STATE_ELEVATOR;
}

void TMainMenuState::Enter() {
    // Does nothing while the theme already plays, so it runs on across the
    // briefing, options, high-score and credits screens.
    QOR_SOUND_PlayMusic(MUSIC_THEME);
    LoadOnce(MainMenuScreenBg, "gfx\\main_screen_bg.bmp", false);
    LoadOnce(LogoBg, "gfx\\logo_bg1.bmp", false);
    LoadOnce(Logo, "gfx\\logo.bmp", true);
    LoadOnce(Junkbox, "gfx\\junkbox.bmp", true);
    LoadOnce(MenuItemBitmap, "gfx\\main_menu.bmp", false);
    LoadOnce(MenuInfoBitmap, "gfx\\main_menu_info.bmp", false);

    QOR_AGENT_SetMode(MODE_FREE);
    QOR_SCREEN_HideActors();
    MainMenuStartTime = MainMenuUpdateTime = static_cast<int>(GetClock());
    for (int i = 0; i < QOR_NUM_ROBOTS; ++i) {
        TRobot* robot = Robots[i];
        if (robot == nullptr) continue;
        robot->SetMoveLimit(-40, 680);
        robot->SetActive(false);
        robot->SetPosition(320 + 40 * i, 270);
        robot->SetColour(0);
        robot->SetAIProgram(0);
    }
    DDSPRITE_SetStartTime(MainMenuStartTime);
    MENU_SeqTime = 0;
    MENU_SeqPos = 0;

    MainMenuAsking = false;
    MainMenuHasSave = QOR_MISSION_Exists();
    if (MainMenuHasSave && !MenuEnteredBefore) Select(MENU_CONTINUE);
    if (!MainMenuHasSave && CurrentMainMenuOption == MENU_CONTINUE) Select(MENU_NEW_GAME);
    MenuEnteredBefore = true;
}

void TMainMenuState::Update(int now) {
    const int dt = now - MainMenuUpdateTime;
    MainMenuUpdateTime = now;
    RunScript(dt);
    QOR_AGENT_Move(dt);
    DDSPRITE_MoveAll(now);
}

// The title's drop and slide are worked out from the screen's start.
void TMainMenuState::Draw(int now) {
    DDBitmap_SetClip(0, 0, 640, 480);
    DDBitmap_Draw(g_pDDSBack, MainMenuScreenBg, 0, 0);
    DrawTitle(now - MainMenuStartTime);
    DrawItems();
    QOR_ROBOTS_DrawBackLights(g_pDDSBack);
    DDSPRITE_DrawAll(g_pDDSBack);
    QOR_ROBOTS_DrawFrontLights(g_pDDSBack);
    if (MainMenuAsking) DrawQuestion();
}

void TMainMenuState::InputPoll(int) {}

void TMainMenuState::HandleKey(int key) {
    if (MainMenuAsking) {
        Answer(key);
        return;
    }
    switch (key) {
    case VK_UP: MoveUp(); break;
    case VK_DOWN: MoveDown(); break;
    case VK_RETURN:
        switch (CurrentMainMenuOption) {
        case MENU_CONTINUE: ContinueMission(); break;
        case MENU_NEW_GAME:
            if (MainMenuHasSave) MainMenuAsking = true;
            else QOR_MAINMENU_StartNewGame();
            break;
        case MENU_BRIEFING: GameState = STATE_BRIEFING; break;
        case MENU_OPTIONS: GameState = STATE_OPTIONS; break;
        case MENU_HIGH_SCORES: GameState = STATE_HIGH_SCORES; break;
        case MENU_CREDITS: GameState = STATE_CREDITS; break;
        case MENU_EXIT:
            QOR_SOUND_StopMusic();
            GameState = STATE_EXIT;
            break;
        }
        break;
    default: break;
    }
}

bool QOR_MAINMENU_Initialise() { return true; }

// The pictures are given back here rather than left to the bitmap list, so a
// game brought up again in the same process loads them afresh.
void QOR_MAINMENU_CleanUp() {
    for (DDBitmap** bitmap : {&MainMenuScreenBg, &LogoBg, &Logo, &Junkbox, &MenuItemBitmap, &MenuInfoBitmap}) {
        if (*bitmap != nullptr) DDBitmap_Release(*bitmap);
        *bitmap = nullptr;
    }
}
