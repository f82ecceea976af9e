// The field reader on any bytes: fields read as text or as numbers in an
// order the input's first byte chooses, until the data ends. Every text that
// a record may hold, and every number, must read back unchanged from the
// record line the program would write.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/datafile.h"
#include "console/failure.h"

namespace {

constexpr int kMostFields = 100000;

void CheckReadsBack(const con::Field& field) {
  if (const auto* text = std::get_if<std::string>(&field); text && !con::Storable(*text)) return;
  con::FieldReader reader = con::FieldReader::FromBytes(con::RecordLine({field}));
  bool same = std::holds_alternative<std::string>(field)
                  ? reader.read_text() == std::get<std::string>(field)
                  : reader.read_number() == std::get<double>(field);
  if (!same || !reader.at_end()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  unsigned pattern = data[0];
  con::FieldReader reader =
      con::FieldReader::FromBytes(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  for (int field = 0; field < kMostFields && !reader.at_end(); ++field) {
    try {
      if (pattern & (1u << (field % 8))) {
        CheckReadsBack(reader.read_number());
      } else {
        CheckReadsBack(reader.read_text());
      }
    } catch (const con::Failure&) {
      // a number too large for the reader: the program's own refusal
    }
  }
  return 0;
}
