// TAMSY'S JOURNEY: the dice board game. The token walks the 48 squares of
// the board picture; event squares carry a message and a move, question
// squares a true-or-false statement about the novel.
#include <array>
#include <string>
#include <vector>

#include "vlmgames/board_rules.h"
#include "vlmr/shared.h"

namespace {

using Sprite = std::vector<std::uint16_t>;

constexpr int kQuestionCount = 20;
using con::keys::kEsc;

// The die faces' rectangles on the board picture, faces 1 to 6, all from
// y 105 to y 130.
constexpr int kFaceTop = 105, kFaceBottom = 130;
constexpr std::array<std::array<int, 2>, 7> kFaceColumns = {
    {{0, 0}, {76, 90}, {91, 113}, {114, 133}, {134, 155}, {156, 179}, {180, 204}}};

struct BoardState {
  std::array<int, kSquareCount> SquareX{};
  std::array<int, kSquareCount> SquareY{};
  std::array<std::string, kQuestionCount + 1> QuestionText;
  std::array<std::string, kQuestionCount + 1> QuestionAnswer;
  int FirstPlay = 1;
  int Position = 0;
  int Old = 0;
  int Throws = 0;
  Sprite Token;
  std::array<Sprite, 7> DieFace;
  Sprite SavedArea;
};

BoardState Board;

// How a game ends: won, or left by Esc.
enum class GameEnd { kGoOn, kWon, kLeft };

// The token, captured from the board picture's corner, stands whole on every
// square: a square that would put part of it off the screen is refused as
// the file is read (failure 9, naming the file).
constexpr int kTokenLeft = 0, kTokenTop = 165, kTokenRight = 38, kTokenBottom = 199;
constexpr int kLastSquareX = con::kGraphicsWidth - (kTokenRight - kTokenLeft + 1);
constexpr int kLastSquareY = con::kGraphicsHeight - (kTokenBottom - kTokenTop + 1);

void ReadSquare(int square) {
  int x = Board.SquareX[square] = ReadWhole();
  int y = Board.SquareY[square] = ReadWhole();
  if (x < 0 || x > kLastSquareX || y < 0 || y > kLastSquareY)
    RefuseData(con::kSubscriptOutOfRange, "square " + std::to_string(square) + " at (" +
                                              std::to_string(x) + ", " + std::to_string(y) +
                                              ") puts the token off the screen");
}

void LoadBoardData() {
  auto& c = Con();
  c.cls();
  UseTextColours();
  DrawFrame(5, 15, 9, 45);
  PrintAt(7, 17, "Just a moment... ");
  OpenDataFile(DataFile("BORDATA.DTA"));
  for (int square = 0; square < kSquareCount; ++square) ReadSquare(square);
  std::vector<int> order(kQuestionCount + 1);
  for (int k = 1; k <= kQuestionCount; ++k) order[k] = k;
  Shuffle(order);
  for (int k = 1; k <= kQuestionCount; ++k) {
    Board.QuestionText[order[k]] = ReadText();
    Board.QuestionAnswer[order[k]] = ReadText();
  }
  CloseAll();
}

// Places the token at a square in exclusive-or mode: it appears on an empty
// square and is lifted again from the square it stands on.
void ToggleToken(int square) {
  Con().put_sprite(Board.SquareX[square], Board.SquareY[square], Board.Token, con::PutMode::kXor);
}

void SoundIfOn(double frequency_hz, double ticks) {
  if (SoundOn) Con().sound(frequency_hz, ticks);
}

// Captures the token and the dice, then wipes the dice off the picture,
// largest first, each with a rising tone.
void SetUpBoard() {
  auto& c = Con();
  c.set_graphics_mode();
  c.cls();
  c.load_picture(DataFile("Board.PIC"));
  Board.Token = c.get_sprite(kTokenLeft, kTokenTop, kTokenRight, kTokenBottom);
  for (int face = 1; face <= 6; ++face)
    Board.DieFace[face] =
        c.get_sprite(kFaceColumns[face][0], kFaceTop, kFaceColumns[face][1], kFaceBottom);
  c.play("MF");
  for (int face = 6; face >= 1; --face) {
    c.put_sprite(kFaceColumns[face][0], kFaceTop, Board.DieFace[face], con::PutMode::kXor);
    if (face == 1) break;
    c.sound(100 + 10 * (6 - face), 1);
    c.sound(con::kSilentHz, 10);
  }
}

void ShowTurnPrompt() {
  auto& c = Con();
  c.box(76, 104, 224, 130, 2, 0xEDDB);
  c.box(76, 104, 224, 130, 1, 0x1224);
  PrintAt(15, 15, "Press Space");
  PrintAt(16, 12, "to roll the dice.");
}

// Throws the die again and again, showing each face, until a key is waiting;
// that key only stops the die.
int RollDice() {
  auto& c = Con();
  c.fill_box(77, 105, 223, 129, 0);
  PrintAt(15, 15, "Rolling...");
  PrintAt(16, 13, "Any key to stop.");
  int thrown = 1;
  do {
    thrown = static_cast<int>(c.rnd() * 6 + 1);
    SpeedPause(15);
    c.fill_box(7, 62, 28, 87, 0);
    c.sound(40, 0.1);
    SpeedPause(15);
    c.put_sprite(7, 62, Board.DieFace[thrown], con::PutMode::kXor);
  } while (!c.key_waiting());
  c.inkey();
  return thrown;
}

void DrawMessageBoxFrame() {
  Con().fill_box(27, 96, 292, 130, 0);
  Con().box(29, 98, 290, 128, 1);
}

void OpenMessageBox() {
  Board.SavedArea = Con().get_sprite(27, 96, 292, 130);
  DrawMessageBoxFrame();
}

void RestoreMessageArea() { Con().put_sprite(27, 96, Board.SavedArea, con::PutMode::kReplace); }

void CloseMessageBox() {
  SpeedPause(900);
  RestoreMessageArea();
  ToggleToken(Board.Old);
}

// A walk of the token: its direction (+1 or -1), and the tone and pause at
// each square it passes.
struct Walk {
  int step;
  int passing_hz;  // the tone at square i is 5 i + passing_hz
  double tone_ticks;
  double pause;
};
constexpr Walk kForward{1, 27, 1, 130};
constexpr Walk kBack{-1, 35, 2, 50};

// Shows the token on each square strictly between Old and Position in turn,
// then leaves it on Position with a last tone of 5 Position + 35 Hz.
void WalkToken(const Walk& walk) {
  for (int square = Board.Old + walk.step; (Board.Position - square) * walk.step > 0;
       square += walk.step) {
    ToggleToken(square);
    SoundIfOn(5 * square + walk.passing_hz, walk.tone_ticks);
    SpeedPause(walk.pause);
    ToggleToken(square);
  }
  ToggleToken(Board.Position);
  SoundIfOn(5 * Board.Position + 35, walk.tone_ticks);
}

void WalkForward() { WalkToken(kForward); }
void WalkBack() { WalkToken(kBack); }

// The message box of an event square: the message on two lines, then the move.
void ShowEventMessage(const SquareEvent& event, const std::string& move_words) {
  OpenMessageBox();
  std::string first = event.message, rest;
  SplitLine(first, rest, 32);
  PrintAt(14, 5, first);
  PrintAt(15, 5, rest);
  PrintAt(16, 5, move_words + con::NumberForm(event.steps) + " spaces.");
}

void GoodSquare(const SquareEvent& event) {
  if (SoundOn)
    for (int hz = 59; hz <= 98; hz += 3) Con().sound(hz, 1);
  ShowEventMessage(event, "Go forward ");
  Board.Old = Board.Position;
  Board.Position += event.steps;
  CloseMessageBox();
  WalkForward();
}

void BadSquare(const SquareEvent& event) {
  if (SoundOn)
    for (int hz = 98; hz >= 59; hz -= 3) Con().sound(hz, 1);
  ShowEventMessage(event, "Go back ");
  Board.Old = Board.Position;
  Board.Position -= event.steps;
  CloseMessageBox();
  WalkBack();
}

// A statement drawn at random (it may come again); T or F answers it, Esc
// leaves the game. A right answer moves two squares on, a wrong one two back.
GameEnd AskQuestion() {
  int q = static_cast<int>(Con().rnd() * kQuestionCount) + 1;
  OpenMessageBox();
  std::string first = Board.QuestionText[q], rest;
  SplitLine(first, rest, 32);
  PrintAt(14, 5, first);
  PrintAt(15, 5, rest);
  PrintAt(16, 5, "True or False (T/F)?");
  for (;;) {
    WaitKey();
    if (KeyPressed[0] == kEsc) return GameEnd::kLeft;
    KeyPressed[0] = con::keys::UpperCase(KeyPressed[0]);
    if (KeyPressed == "T" || KeyPressed == "F") break;
  }
  DrawMessageBoxFrame();
  Board.Old = Board.Position;
  if (KeyPressed == Board.QuestionAnswer[q]) {
    PrintAt(14, 12, "CORRECT!!");
    PrintAt(16, 9, "Move ahead 2 spaces.");
    Board.Position += 2;
    CloseMessageBox();
    WalkForward();
  } else {
    PrintAt(14, 12, "WRONG!");
    PrintAt(16, 9, "Go back 2 spaces.");
    CloseMessageBox();
    Board.Position -= 2;
    WalkBack();
  }
  return GameEnd::kGoOn;
}

// The events of the square landed on, each group tested on the square the
// groups before it have reached, so one throw can chain a move and a question.
GameEnd SquareEvents() {
  for (const auto& group : EventGroups()) {
    const SquareEvent* event = EventInGroup(group, Board.Position);
    if (!event) continue;
    switch (event->kind) {
      case SquareEventKind::kGood:
        GoodSquare(*event);
        break;
      case SquareEventKind::kBad:
        BadSquare(*event);
        break;
      case SquareEventKind::kQuestion:
        return AskQuestion();
    }
  }
  return GameEnd::kGoOn;
}

void RefuseOvershoot() {
  Con().beep();
  OpenMessageBox();
  PrintAt(14, 5, "You must throw the exact number.");
  PrintAt(16, 9, "Try again!");
  SpeedPause(600);
  RestoreMessageArea();
}

// The token walks square by square from where it stands to the square thrown.
void MoveToken(int thrown) {
  ToggleToken(Board.Position);
  Board.Old = Board.Position;
  Board.Position += thrown;
  for (int square = Board.Old + 1; square <= Board.Position - 1; ++square) {
    ToggleToken(square);
    SoundIfOn(200, 1);
    SpeedPause(50);
    ToggleToken(square);
  }
  ToggleToken(Board.Position);
  SoundIfOn(200, 1);
}

// One turn from the prompt: a throw, the walk and the square's events.
GameEnd PlayTurn() {
  ShowTurnPrompt();
  WaitKey();
  if (KeyPressed[0] == kEsc) return GameEnd::kLeft;
  if (IsSoundKey(KeyPressed)) {
    SoundOn = SoundOn ? 0 : 1;
    PrintAt(22, 21, SoundOn ? "SOUND: ON " : "SOUND: OFF");
    return GameEnd::kGoOn;
  }
  int thrown = RollDice();
  Con().fill_box(77, 105, 223, 129, 0);
  ++Board.Throws;
  if (!ThrowFits(Board.Position, thrown)) {
    RefuseOvershoot();
    return GameEnd::kGoOn;
  }
  MoveToken(thrown);
  if (Board.Position == kFinishSquare) return GameEnd::kWon;
  GameEnd end = SquareEvents();
  if (end == GameEnd::kGoOn && Board.Position == kFinishSquare) return GameEnd::kWon;
  return end;
}

void ShowRating() {
  Rating rating = RatingFor(Board.Throws);
  Con().locate(20, 18);
  for (int star = 1; star <= rating.stars; ++star) {
    Con().print(rating.stars == 1 ? "*" : "* ");
    Con().sound(100, 1);
  }
  PrintAt(22, rating.word_column, rating.word);
}

void ShowWin() {
  auto& c = Con();
  c.play("MNT220L8O3ccc4ccc4c4e4c4c4eee4eee4e4g4e4e4ggg4ege4g4>c2");
  c.load_picture(DataFile("BOARDWIN.PIC"));
  c.locate(10, 30);
  c.print_number(Board.Throws);
  ShowRating();
  WaitKey();
}

void PlayOneGame() {
  if (Board.FirstPlay == 1) {
    Board.FirstPlay = 0;
    LoadBoardData();
  }
  SetUpBoard();
  SoundOn = 1;
  PrintAt(22, 21, "SOUND ON");
  GameEnd end = GameEnd::kGoOn;
  while (end == GameEnd::kGoOn) end = PlayTurn();
  if (end == GameEnd::kWon) ShowWin();
}

}  // namespace

void BoardGame() {
  Board = BoardState{};
  for (;;) {
    Con().set_page(0);
    Board.Position = 0;
    Board.Throws = 0;
    MenuItems = {"TAMSY'S JOURNEY MENU", "PLAY THE GAME",        "INSTRUCTIONS",
                 "CHANGE SPEED",         "RETURN TO GAMES MENU", "RETURN TO MAIN MENU"};
    MenuCount = 5;
    ShowMenu();
    switch (MenuChoice) {
      case 1:
        PlayOneGame();
        break;
      case 2:
        ViewNotes("BOARD.INS", "TAMSY'S JOURNEY INSTRUCTIONS");
        break;
      case 3:
        SpeedScreen();
        break;
      case 4:
        Board = BoardState{};
        return;
      default:
        Board = BoardState{};
        ReturnToMainMenu = 1;
        return;
    }
  }
}
