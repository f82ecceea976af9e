// The shipped quotation file read as a student meets it: every question
// offers four different speakers, no wrong speaker is one the quotation
// itself names or addresses (which would give the answer away), and the
// context behind the help key seldom names the speaker.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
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

bool Names(const std::string& text, const std::string& speaker) {
  for (const std::string& name : CalledBy(speaker))
    if (std::regex_search(text, std::regex("\\b" + name + "\\b"))) return true;
  return false;
}

// The records of the shipped file, each as its eight fields.
std::vector<std::vector<std::string>> ShippedRecords() {
  std::ifstream in(std::string(VLMR_TEST_DIR) + "/../package/files/DATA/VLQUOTES.QQZ",
                   std::ios::binary);
  EXPECT_TRUE(in);
  std::string line;
  std::getline(in, line);
  int count = in ? std::stoi(line) : 0;
  std::vector<std::vector<std::string>> records;
  while (static_cast<int>(records.size()) < count && std::getline(in, line))
    records.push_back(Fields(line));
  EXPECT_EQ(static_cast<int>(records.size()), count);
  return records;
}

TEST(ShippedQuotations, NoDecoyRepeatsASpeakerOrIsNamedInItsOwnQuotation) {
  int records = 0;
  for (const std::vector<std::string>& f : ShippedRecords()) {
    ++records;
    ASSERT_EQ(f.size(), 8u) << "record " << records;
    const std::string& quotation = f[0];
    for (int d = 2; d <= 4; ++d) {
      EXPECT_NE(f[d], f[1]) << "record " << records;
      for (int e = d + 1; e <= 4; ++e) EXPECT_NE(f[d], f[e]) << "record " << records;
      EXPECT_FALSE(Names(quotation, f[d]))
          << "record " << records << ": decoy " << f[d] << " is named in \"" << quotation << "\"";
    }
  }
}

std::string LastWord(const std::string& name) { return name.substr(name.rfind(' ') + 1); }

// The help key shows the context during a question, so a context that names
// the speaker answers it: at most one record in ten may. A context may call a
// speaker by a surname no other speaker has ("Vackett", "Slee") as well.
TEST(ShippedQuotations, AtMostOneContextInTenNamesItsSpeaker) {
  std::vector<std::vector<std::string>> records = ShippedRecords();
  std::map<std::string, std::set<std::string>> speakers_by_surname;
  for (const std::vector<std::string>& f : records)
    if (f.size() == 8) speakers_by_surname[LastWord(f[1])].insert(f[1]);
  std::vector<int> naming;
  for (std::size_t r = 0; r < records.size(); ++r) {
    if (records[r].size() != 8) continue;
    const std::string& speaker = records[r][1];
    const std::string& context = records[r][5];
    std::string surname = LastWord(speaker);
    bool by_surname = speakers_by_surname[surname].size() == 1 &&
                      std::regex_search(context, std::regex("\\b" + surname + "\\b"));
    if (Names(context, speaker) || by_surname) naming.push_back(static_cast<int>(r) + 1);
  }
  std::ostringstream list;
  for (int r : naming) list << " " << r;
  EXPECT_LE(naming.size() * 10, records.size()) << "records naming their speaker:" << list.str();
}

}  // namespace
