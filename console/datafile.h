// Sequential data files: fields read one at a time as text or as numbers,
// whatever lines they stand on, and records written as one line each.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/files.h"

namespace con {

// Reads the fields of a byte source. The data ends at the physical end or at
// the first byte 26.
class FieldReader {
 public:
  // Takes ownership of the file; name is the file's name in failures.
  FieldReader(std::FILE* file, std::string name);
  static FieldReader FromBytes(std::string_view bytes, std::string name = "the data");
  FieldReader(FieldReader&&) noexcept;
  FieldReader& operator=(FieldReader&&) = delete;
  ~FieldReader();

  std::string read_text();
  double read_number();
  bool at_end();

  // The most bytes one read may take, the blanks before the field and the
  // separator after it included; a field that needs more is failure 9 naming
  // the file, so that a huge or endless file fails at once. Far above any
  // line of the data set (a few hundred bytes).
  static constexpr std::size_t kMaxFieldBytes = 65536;

 private:
  FieldReader() = default;
  int peek();
  int get();
  void require_data();
  void consume_separator();
  std::string collect_unquoted(bool blank_ends);
  void start_field();

  std::FILE* file_ = nullptr;
  std::string name_;
  std::size_t field_bytes_ = 0;  // taken by the read in progress
  std::string buffer_;
  std::size_t pos_ = 0;
  bool ended_ = false;
};

using Field = std::variant<std::string, double>;

// The shortest text of a number that reads back as it, plain or with an
// exponent, whichever is shorter (plain on a tie): what std::to_chars gives,
// for standard libraries that lack it for double.
std::string PortableShortestText(double value);

// The record form: fields separated by commas, text in double quotes,
// numbers bare, carriage return and line feed at the end.
std::string RecordLine(const std::vector<Field>& fields);
// Whether a text can stand in a quoted field of a record: no double quote,
// byte 0 or byte 26.
bool Storable(std::string_view text);

// A number used as a whole number: its nearest integer. One beyond the range
// of a whole number is failure 6, naming the file it came from.
int WholeNumber(double value, std::string_view file);

// The program's open files: one file read field by field and files being
// written, which reach their names only when closed, all of them together.
class DataFiles {
 public:
  void open_for_reading(std::string_view name);
  FieldReader& reader();
  // A new file for writing; the leftovers of killed saves of it go first.
  void create(std::string_view name);
  void write_record(const std::vector<Field>& fields);
  void write_bytes(std::string_view bytes);  // to the file created last, as they are
  // Lands every file being written as one save, all or none (LandTogether).
  void land_writers();
  void close_all();    // closes the file read and lands the files written
  void abandon_all();  // after a failure: drops files being written, keeps old ones

  // The next number field of the file being read as a whole number (failure
  // 6 beyond the range), and as a word of a sprite array: -32768 to 32767, or
  // failure 6.
  int read_whole();
  std::uint16_t read_sprite_word();
  // Refuses the data of the file being read: failure number, naming the file.
  [[noreturn]] void refuse_data(int number, const std::string& what) const;

 private:
  std::string reading_name_;
  std::optional<FieldReader> reader_;
  std::vector<std::pair<std::string, AtomicFile>> writers_;
};

}  // namespace con
