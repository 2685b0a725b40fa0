// The main menu. For now it only starts a new game with RETURN; the menu
// itself comes later.
#include "screens/qor_state_main_menu.h"

#include "core/qor_game_world.h"
#include "core/qor_random.h"
#include "puzzle/qor_code.h"
#include "puzzle/qor_palmcomp.h"
#include "world/qor_complex.h"

namespace {

constexpr int kKeyReturn = 13;

}  // namespace

void QOR_MAINMENU_StartNewGame() {
    QOR_GAMEWORLD_InitGame();
    QOR_PALMCOMP_StartGame();
    QOR_CODE_ClearWorkingList();
    // The complex seeds the random numbers; the password is drawn after it so
    // that a fixed seed gives the same password as well as the same complex.
    QOR_COMPLEX_Generate();
    QOR_CODE_MakePuzzlePieces(QOR_RANDOM_Next() % QOR_CODE_NUM_PASSWORDS);
    GameState = STATE_ELEVATOR;
}

void TMainMenuState::Enter() {}
void TMainMenuState::Update(int) {}
void TMainMenuState::InputPoll(int) {}
void TMainMenuState::HandleKey(int key) {
    if (key == kKeyReturn) QOR_MAINMENU_StartNewGame();
}

bool QOR_MAINMENU_Initialise() { return true; }
void QOR_MAINMENU_CleanUp() {}
