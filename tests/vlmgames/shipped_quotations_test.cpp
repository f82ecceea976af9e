// The shipped quotation file read as a student meets it: every question
// offers four different speakers, and no wrong speaker is one the quotation
// itself names or addresses (which would give the answer away).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The fields of one record line: quoted texts and bare numbers, comma-separated.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (char ch : line) {
    if (ch == '"') {
      quoted = !quoted;
    } else if (ch == ',' && !quoted) {
      fields.push_back(field);
      field.clear();
    } else if (ch != '\r') {
      field += ch;
    }
  }
  fields.push_back(field);
  return fields;
}

// The name a quotation would use for a character: the first word after a title,
// and "Tam" as well for Tamsy.
std::vector<std::string> CalledBy(const std::string& speaker) {
  std::istringstream words(speaker);
  std::string word;
  while (words >> word)
    if (word != "Aunt" && word != "Mrs" && word != "Miss" && word != "Constable" && word != "Dr")
      break;
  if (word == "Tamsy") return {"Tamsy", "Tam"};
  return {word};
}

TEST(ShippedQuotations, NoDecoyRepeatsASpeakerOrIsNamedInItsOwnQuotation) {
  std::ifstream in(std::string(VLMR_TEST_DIR) + "/../package/files/DATA/VLQUOTES.QQZ",
                   std::ios::binary);
  ASSERT_TRUE(in);
  std::string line;
  std::getline(in, line);
  int count = std::stoi(line);
  int records = 0;
  while (std::getline(in, line) && records < count) {
    ++records;
    std::vector<std::string> f = Fields(line);
    ASSERT_EQ(f.size(), 8u) << "record " << records;
    const std::string& quotation = f[0];
    for (int d = 2; d <= 4; ++d) {
      EXPECT_NE(f[d], f[1]) << "record " << records;
      for (int e = d + 1; e <= 4; ++e) EXPECT_NE(f[d], f[e]) << "record " << records;
      for (const std::string& name : CalledBy(f[d]))
        EXPECT_FALSE(std::regex_search(quotation, std::regex("\\b" + name + "\\b")))
            << "record " << records << ": decoy " << f[d] << " is named in \"" << quotation << "\"";
    }
  }
  EXPECT_EQ(records, count);
}

}  // namespace
