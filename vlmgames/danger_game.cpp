// DANGER: guess the word letter by letter. Each right letter moves the
// rescue figure one step, each wrong one the danger figure; the fifth wrong
// letter loses the word, a whole word saves it and the narrator dances.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "vlmgames/danger_rules.h"
#include "vlmr/shared.h"

namespace {

using Sprite = std::vector<std::uint16_t>;

using con::keys::kEsc;
constexpr int kDancePoseWords = 575;
constexpr int kWordRow = 21;
constexpr int kPromptRow = 24;
constexpr int kLettersLost = 5;

constexpr std::array<const char*, 16> DanceTune = {
    "",         "MNT150O2L8gg", "L16gab>c", "L8dd", "d<b", "O3L8ee", "ed",   "e.d16",
    "L16ef+ga", "b4.",          "O3L16gd",  "g4.",  "d<b", ">d4.",   "O2ab", "g4"};
constexpr const char* kRightJingle = "T140L16o3agabML>c";
constexpr std::array<const char*, 4> kRightMessages = {"Good Guess!", "Thanks a lot.",
                                                       "Keep it up!", "Saved from danger again!"};
constexpr std::array<const char*, 4> kWrongMessages = {
    "Help! Where's Corwynd?", "Uh, oh! Tamsy's in trouble.", "Danger! Odric Vackett's coming!",
    "Look out!"};

// The words of one play, in the order they come, and the pictures of the word screen.
struct DangerState {
  int WordCount = 0;
  std::vector<std::string> DangerWord;
  std::vector<std::string> DangerDefinition;
  std::vector<int> WordOrder;
  Sprite DancePose;
  Sprite DangerFigure;
  Sprite RescueFigure;
  Sprite DancerBackdrop;
  int WordNumber = 0;
  std::string Word;
  int DistinctLetters = 0;
  int GoodGuesses = 0;
  int LettersShown = 0;
  int WrongGuesses = 0;
  std::string GuessedLetters;
};

DangerState Danger;

// Where a word leads: on to the next word, or back to the DANGER MENU.
enum class Next { kNextWord, kMenu };

int WordLength() { return static_cast<int>(Danger.Word.size()); }
int WordColumn() { return 22 - WordLength(); }

void BlankPrompt() { PrintAt(kPromptRow, 2, std::string(38, ' ')); }

// A word or definition that the screens cannot show whole is refused.
void CheckWord(const std::string& word, const std::string& definition) {
  if (!DangerWordFits(word))
    throw con::Failure(con::kSubscriptOutOfRange,
                       "DANGER.DTA: the word '" + word + "' is not 1 to 18 capital letters A to Z");
  if (!DangerDefinitionFits(definition))
    throw con::Failure(con::kSubscriptOutOfRange,
                       "DANGER.DTA: the definition of " + word + " is longer than six lines of 52");
}

void LoadWords() {
  ShowReadingTheBook("words");
  OpenDataFile(DataFile("DANGER.DTA"));
  Danger.WordCount = ReadCount(0, 32767);
  Danger.DangerWord.assign(Danger.WordCount + 1, "");
  Danger.DangerDefinition.assign(Danger.WordCount + 1, "");
  Danger.WordOrder.assign(Danger.WordCount + 1, 0);
  for (int i = 1; i <= Danger.WordCount; ++i) Danger.WordOrder[i] = i;
  Shuffle(Danger.WordOrder);
  for (int i = 1; i <= Danger.WordCount; ++i) {
    int slot = Danger.WordOrder[i];
    Danger.DangerWord[slot] = ReadText();
    Danger.DangerDefinition[slot] = ReadText();
    CheckWord(Danger.DangerWord[slot], Danger.DangerDefinition[slot]);
  }
  CloseAll();
  OpenDataFile(DataFile("DANCE.IMG"));
  Danger.DancePose.assign(kDancePoseWords, 0);
  for (auto& word : Danger.DancePose) word = ReadSpriteWord();
  RequirePlaceableSprite(Danger.DancePose, con::kGraphicsWidth - kNarratorCorner.x,
                         con::kGraphicsHeight - kNarratorCorner.y);
  CloseAll();
  Danger.WordNumber = 0;
}

void ShowSoundState() { PrintAt(15, 36, SoundOn ? "ON " : "OFF"); }

void SetUpWordScreen() {
  auto& c = Con();
  c.set_graphics_mode();
  c.cls();
  c.set_palette(0, 0);
  c.load_picture(DataFile("HANGMAN.PIC"));
  Danger.DangerFigure = c.get_sprite(16, 0, 86, 37);
  Danger.RescueFigure = c.get_sprite(183, 0, 222, 39);
  Danger.DancerBackdrop = c.get_sprite(85, 106, 129, 152);
  ShowSoundState();
  Danger.Word = Danger.DangerWord[Danger.WordNumber];
  Danger.DistinctLetters = DistinctLetters(Danger.Word);
  c.locate(kWordRow, WordColumn());
  for (int i = 0; i < WordLength(); ++i) {
    c.print("_ ");
    c.sound(40, 0.25);
    c.sound(con::kSilentHz, 2);
    c.sound(con::kSilentHz, 1);
  }
  Danger.GoodGuesses = 0;
  Danger.LettersShown = 0;
  Danger.WrongGuesses = 0;
  Danger.GuessedLetters.clear();
}

void PutAt(FigurePoint point, const Sprite& sprite) {
  Con().put_sprite(point.x, point.y, sprite, con::PutMode::kReplace);
}

int DrawMessage() { return static_cast<int>(Con().rnd() * 4); }

// Uncovers every position of the guessed letter; true when there was one.
bool JudgeGuess(char guess) {
  bool found = false;
  for (int i = 0; i < WordLength(); ++i) {
    if (Danger.Word[i] != guess) continue;
    PrintAt(kWordRow, WordColumn() + 2 * i, std::string(1, guess) + " ");
    ++Danger.LettersShown;
    found = true;
  }
  return found;
}

void Dance() {
  auto& c = Con();
  for (int j = 1; j <= 7; ++j) {
    PutAt(kNarratorCorner, Danger.DancePose);
    c.play(DanceTune[2 * j - 1]);
    PutAt(kNarratorCorner, Danger.DancerBackdrop);
    c.play(DanceTune[2 * j]);
  }
  PutAt(kNarratorCorner, Danger.DancePose);
  c.play(DanceTune[15]);
  PutAt(kNarratorCorner, Danger.DancerBackdrop);
}

Next ShowDefinition();

// After a saved or lost word: the definition, the menu or the next word.
Next ChoiceBox(const std::string& definition_line) {
  DrawFrame(2, 9, 10, 33);
  PrintAt(4, 10, definition_line);
  PrintAt(6, 10, "    <Esc> FOR MENU");
  PrintAt(8, 10, " ANY KEY FOR NEXT WORD");
  WaitKey();
  char key = con::keys::UpperCase(KeyPressed[0]);
  if (key == 'D') return ShowDefinition();
  return key == kEsc ? Next::kMenu : Next::kNextWord;
}

Next WordSaved() {
  MoveFigure(Danger.RescueFigure, RescuePoint(Danger.GoodGuesses - 1, Danger.DistinctLetters),
             kRescueGoal);
  if (SoundOn) Dance();
  BlankPrompt();
  PrintAt(kPromptRow, 2, "Well done! You have saved Tamsy's life");
  return ChoiceBox("  <D> FOR DEFINITION");
}

// The word spelt out three times, each letter with a click, then left shown.
void SpellAnswer() {
  auto& c = Con();
  for (int time = 1; time <= 3; ++time) {
    c.locate(kWordRow, WordColumn());
    for (char letter : Danger.Word) {
      c.print(std::string(1, letter) + " ");
      c.sound(65, 0.5);
      SpeedPause(120);
    }
    PrintAt(kWordRow, WordColumn(), std::string(2 * WordLength(), ' '));
  }
  c.locate(kWordRow, WordColumn());
  for (char letter : Danger.Word) c.print(std::string(1, letter) + " ");
}

Next WordLost() {
  auto& c = Con();
  for (int time = 1; time <= 3; ++time) {
    if (SoundOn)
      c.sound(45, 2);
    else
      SpeedPause(200);
  }
  BlankPrompt();
  PrintAt(kPromptRow, 3, "Another quillfinch dies!");
  MoveFigure(Danger.DangerFigure, DangerPoint(kLettersLost - 1), kDangerFallen);
  PutAt(kNarratorCorner, Danger.DancerBackdrop);
  c.sleep(1);
  for (int flash = 1; flash <= 7; ++flash) {
    c.set_palette(1, 0);
    SpeedPause(400);
    c.sound(40, 3);
    c.set_palette(0, 0);
  }
  BlankPrompt();
  PrintAt(kPromptRow, 13, "The correct answer was...");
  SpellAnswer();
  return ChoiceBox("   <D> FOR DEFINITION");
}

// A right letter: the word is saved, or the rescue figure comes one step nearer.
std::optional<Next> RightLetter() {
  ++Danger.GoodGuesses;
  if (Danger.LettersShown == WordLength()) return WordSaved();
  if (SoundOn) Con().play(kRightJingle);
  MoveFigure(Danger.RescueFigure, RescuePoint(Danger.GoodGuesses - 1, Danger.DistinctLetters),
             RescuePoint(Danger.GoodGuesses, Danger.DistinctLetters));
  BlankPrompt();
  PrintAt(kPromptRow, 10, kRightMessages[DrawMessage()]);
  Con().sleep(3);
  return std::nullopt;
}

// A wrong letter: the word is lost, or the danger figure comes one step nearer.
std::optional<Next> WrongLetter(char guess) {
  int wrong = ++Danger.WrongGuesses;
  if (wrong == kLettersLost) return WordLost();
  PrintAt(2 * wrong + 2, 36, std::string(1, guess));
  std::string message = kWrongMessages[DrawMessage()];
  BlankPrompt();
  PrintAt(kPromptRow, (40 - static_cast<int>(message.size())) / 2, message);
  MoveFigure(Danger.DangerFigure, DangerPoint(wrong - 1), DangerPoint(wrong));
  Con().sleep(2);
  return std::nullopt;
}

// Reads keys until one is a new letter A to Z; the sound key toggles the
// sound and Esc leaves the word (no letter then).
std::optional<char> ReadGuess() {
  for (;;) {
    BlankPrompt();
    PrintAt(kPromptRow, 10, "Guess a letter.");
    WaitKey();
    if (IsSoundKey(KeyPressed)) {
      SoundOn = SoundOn ? 0 : 1;
      ShowSoundState();
      continue;
    }
    if (KeyPressed[0] == kEsc) return std::nullopt;
    char guess = con::keys::UpperCase(KeyPressed[0]);
    if (guess < 'A' || guess > 'Z' || Danger.GuessedLetters.find(guess) != std::string::npos) {
      Con().beep();
      continue;
    }
    Danger.GuessedLetters += guess;
    return guess;
  }
}

Next PlayWord() {
  SetUpWordScreen();
  for (;;) {
    std::optional<char> guess = ReadGuess();
    if (!guess) return Next::kMenu;
    std::optional<Next> ended = JudgeGuess(*guess) ? RightLetter() : WrongLetter(*guess);
    if (ended) return *ended;
  }
}

Next ShowDefinition() {
  auto& c = Con();
  c.set_text_mode();
  c.color(3, 0);
  c.cls();
  PrintAt(1, 29, "DANGER - DEFINITION");
  UseTextColours();
  DrawFrame(7, 11, 15, 70);
  PrintAt(7, (80 - WordLength()) / 2, " " + Danger.Word + " ");
  c.locate(9, kDefinitionColumn);
  std::string definition = Danger.DangerDefinition[Danger.WordNumber];
  ShowWrapped(definition, kDefinitionColumn, kDefinitionWidth);
  c.color(0, 3);
  PrintAt(25, 1,
          "         ANY KEY FOR NEXT WORD" + std::string(25, ' ') + "<ESC> FOR MENU" +
              std::string(11, ' '));
  WaitKey();
  return KeyPressed[0] == kEsc ? Next::kMenu : Next::kNextWord;
}

void AllWordsDone() {
  Con().set_text_mode();
  DrawMessageFrame(8, 20, 15, 59);
  PrintAt(10, 27, "That's all the words...");
  PrintAt(13, 30, "Any key for menu...");
  WaitKey();
}

// The words one after another until they are used up or the student leaves.
void PlayWords() {
  for (;;) {
    ++Danger.WordNumber;
    if (Danger.WordNumber > Danger.WordCount) {
      AllWordsDone();
      return;
    }
    if (PlayWord() == Next::kMenu) return;
  }
}

}  // namespace

void DangerGame() {
  for (;;) {
    Con().set_page(0);
    SoundOn = 1;
    MenuItems = {"DANGER MENU", "PLAY THE GAME", "INSTRUCTIONS", "RETURN TO GAMES MENU",
                 "RETURN TO MAIN MENU"};
    MenuCount = 4;
    ShowMenu();
    switch (MenuChoice) {
      case 1:
        LoadWords();
        PlayWords();
        break;
      case 2:
        ViewNotes("DANGER.INS", "DANGER INSTRUCTIONS");
        break;
      case 3:
        Danger = DangerState{};
        return;
      default:
        Danger = DangerState{};
        ReturnToMainMenu = 1;
        return;
    }
  }
}
