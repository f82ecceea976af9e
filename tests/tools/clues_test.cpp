/*
 * Takes plain clues to their stored file and back, and tests what is refused on the way.
 * ParsePlainClues turns down unusable characters and a wrong number of clues before ClueFile is
 * reached, and ReadClueFile guards the way back.
 */
#include <gtest/gtest.h>

#include "tools/clue_codec.h"
#include "tools/formats.h"
#include "vlmr/shared.h"

namespace {

TEST(ClueFile, EncodesStoredFormAndDecodesBack) {
  // Both "\r\n" and "\n" end a line here, and the mixture must give five clues.
  tools::Clues clues =
      tools::ParsePlainClues("Look down\r\nnot up\nThe oak\nRoots\nA tin\n", "plain.txt");
  std::string file = tools::ClueFile(clues);
  std::string first_stored;
  // The stored code is the shown one minus ClueShift.
  for (char ch : std::string("Look down")) first_stored += static_cast<char>(ch - ClueShift);
  EXPECT_EQ(file.substr(0, 3), "0\r\n");
  // The 4 extra characters are the two quotes and the line end.
  EXPECT_EQ(file.substr(3, first_stored.size() + 4), "\"" + first_stored + "\"\r\n");
  tools::Clues back = tools::ReadClueFile(file, "clues");
  EXPECT_EQ(back.seen, 0);
  EXPECT_EQ(back.shown, clues.shown);
}

TEST(ClueFile, RefusesCharactersWhoseStoredFormCannotBeWritten) {
  // Each shown character is chosen by the stored code it would get.
  struct Case {
    char shown;
    const char* why;
  } cases[] = {
      {static_cast<char>('"' + ClueShift), "a double quote"},
      {static_cast<char>(0 + ClueShift), "byte 0"},
      {static_cast<char>(26 + ClueShift), "byte 26"},
      {static_cast<char>(ClueShift - 1), "below 0"},
  };
  for (const Case& c : cases) {
    std::string plain = std::string("ok\nab") + c.shown + "\nc\nd\ne\n";
    try {
      tools::ParsePlainClues(plain, "plain.txt");
      ADD_FAILURE() << c.why << " was accepted";
    } catch (const tools::ToolError& e) {
      EXPECT_NE(std::string(e.what()).find("plain.txt: line 2, character 3"), std::string::npos)
          << e.what();
    }
  }
  EXPECT_THROW(tools::ParsePlainClues("a\nb\nc\nd\n", "plain.txt"), tools::ToolError);
  EXPECT_THROW(tools::ParsePlainClues("a\nb\nc\nd\ne\nf\n", "plain.txt"), tools::ToolError);
}

TEST(ClueFile, DecodingRefusesAStoredCodeThatShowsAsNoCharacter) {
  // 253 + ClueShift is past 255: the clue would show as a wrapped-round code.
  std::string file = "0\r\n\"a\"\r\n\"b\"\r\n\"c\xFE\"\r\n\"d\"\r\n\"e\"\r\n";
  try {
    tools::ReadClueFile(file, "clues");
    ADD_FAILURE() << "accepted";
  } catch (const tools::ToolError& e) {
    EXPECT_NE(std::string(e.what()).find("clues: line 4, character 2: stored code 254"),
              std::string::npos)
        << e.what();
  }
  EXPECT_THROW(tools::ReadClueFile("0\r\n\"a\"\r\n", "clues"), tools::ToolError);
}

}  // namespace
