#include "console/datafile.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "console/failure.h"
#include "console/save_hook.h"

namespace con {
namespace {

// Outside 0 to 255, so it cannot be mistaken for a byte of data.
constexpr int kEnd = -1;
constexpr int kEndOfData = 26;
constexpr std::size_t kChunk = 8192;

std::string TrimUnquoted(const std::string& raw) {
  std::size_t start = raw.find_first_not_of(" \t\n");
  if (start == std::string::npos) return {};
  // A quote can still come first here when a tab or a dropped line feed stood before it: after "a"
  // and a bare line feed, the next field "b" arrives this way and loses its quotes.
  if (raw[start] == '"') {
    std::size_t close = raw.find('"', start + 1);
    return raw.substr(start + 1,
                      close == std::string::npos ? std::string::npos : close - start - 1);
  }
  std::size_t end = raw.find_last_not_of(' ');
  return raw.substr(start, end - start + 1);
}

// The decimal number at the start of a field (tabs and blanks before it
// ignored): optional sign, digits with an optional point, optional exponent
// (E or D). Anything else (hex, "inf", "nan", no digits) ends the number; a
// field with no number is 0. A value too large for a double is failure 6.
double ParseNumber(const std::string& raw) {
  std::size_t i = raw.find_first_not_of(" \t");
  if (i == std::string::npos) return 0;
  // Collects just the characters accepted below, so strtod never sees the hex, "inf" or "nan"
  // forms it would otherwise take.
  std::string text;
  if (raw[i] == '+' || raw[i] == '-') text += raw[i++];
  auto digits = [&] {
    std::size_t count = 0;
    while (i < raw.size() && raw[i] >= '0' && raw[i] <= '9') {
      text += raw[i++];
      ++count;
    }
    return count;
  };
  std::size_t mantissa = digits();
  if (i < raw.size() && raw[i] == '.') {
    text += raw[i++];
    mantissa += digits();
  }
  // Digits on both sides of the point count together, so ".5" and "5." are numbers and a lone "."
  // is 0.
  if (mantissa == 0) return 0;
  if (i < raw.size() && (raw[i] == 'E' || raw[i] == 'e' || raw[i] == 'D' || raw[i] == 'd')) {
    std::size_t mark = i;
    // strtod does not know the D mark, so it is rewritten: "1D3" becomes "1e3", which is 1000.
    std::string exponent = "e";
    ++i;
    if (i < raw.size() && (raw[i] == '+' || raw[i] == '-')) exponent += raw[i++];
    std::size_t start = i;
    while (i < raw.size() && raw[i] >= '0' && raw[i] <= '9') exponent += raw[i++];
    if (i > start) {
      text += exponent;
    } else {
      i = mark;  // "4E" is the number 4
    }
  }
  double value = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(value)) throw Failure(kOverflow, "number too large");
  return value;
}

std::string ShortestText(double value) {
#if __cpp_lib_to_chars >= 201611L
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
#else
  return PortableShortestText(value);  // the web build's library has no to_chars for double
#endif
}

// Whole values below 1e15 are written in full, where the shortest text of 100000 would be "1e+05".
// The bound also keeps the cast to long long in range.
std::string NumberText(double value) {
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  return ShortestText(value);
}

}  // namespace

FieldReader::FieldReader(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}

FieldReader FieldReader::FromBytes(std::string_view bytes, std::string name) {
  FieldReader reader;
  reader.name_ = std::move(name);
  reader.buffer_.assign(bytes);
  return reader;
}

FieldReader::FieldReader(FieldReader&& other) noexcept
    : file_(other.file_),
      name_(std::move(other.name_)),
      field_bytes_(other.field_bytes_),
      buffer_(std::move(other.buffer_)),
      pos_(other.pos_),
      ended_(other.ended_) {
  other.file_ = nullptr;
}

FieldReader::~FieldReader() {
  if (file_) std::fclose(file_);
}

int FieldReader::peek() {
  // The end is remembered: bytes after a byte 26 are never delivered, however often the reader is
  // asked.
  if (ended_) return kEnd;
  if (pos_ >= buffer_.size()) {
    buffer_.clear();
    pos_ = 0;
    if (file_) {
      buffer_.resize(kChunk);
      std::size_t got = std::fread(buffer_.data(), 1, kChunk, file_);
      // Bytes that arrived before an error are handed out first; the failure is raised at a refill
      // that gets nothing.
      if (got == 0 && std::ferror(file_)) throw Failure(kDeviceIoError, "read error");
      buffer_.resize(got);
    }
    if (buffer_.empty()) {
      ended_ = true;
      return kEnd;
    }
  }
  int byte = static_cast<unsigned char>(buffer_[pos_]);
  if (byte == kEndOfData) {
    ended_ = true;
    return kEnd;
  }
  return byte;
}

int FieldReader::get() {
  int byte = peek();
  if (byte == kEnd) return byte;
  if (++field_bytes_ > kMaxFieldBytes)
    throw Failure(kSubscriptOutOfRange,
                  name_ + ": a field longer than " + std::to_string(kMaxFieldBytes) + " bytes");
  ++pos_;
  return byte;
}

void FieldReader::start_field() {
  require_data();
  field_bytes_ = 0;
}

bool FieldReader::at_end() { return peek() == kEnd; }

void FieldReader::require_data() {
  // The end right after a comma is not an empty field: with "1," as the whole data, the second
  // read fails here.
  if (at_end()) throw Failure(kInputPastEnd, "input past end of file");
}

// After a field: blanks, then one comma or one carriage return (with the line
// feed after it).
void FieldReader::consume_separator() {
  while (peek() == ' ') get();
  // Blanks before the comma are already gone, so "12 ,34" holds two fields and no empty one
  // between them. Any other byte is left to start the next field.
  if (peek() == ',') {
    get();
  } else if (peek() == '\r') {
    get();
    if (peek() == '\n') get();
  }
}

// Bytes up to a comma or a carriage return, which is consumed with its line
// feed. Byte 0 and line feeds are dropped, and so is a carriage return that
// follows line feeds directly.
std::string FieldReader::collect_unquoted(bool blank_ends) {
  std::string raw;
  bool after_line_feed = false;
  for (int byte = peek(); byte != kEnd; byte = peek()) {
    if (byte == ',') {
      get();
      break;
    }
    if (byte == '\r' && !after_line_feed) {
      get();
      if (peek() == '\n') get();
      break;
    }
    // Tabs and line feeds in front of a number are ignored, so a blank after
    // them is still a leading blank, not the number's end.
    if (blank_ends && byte == ' ' && raw.find_first_not_of(" \t") != std::string::npos) {
      consume_separator();
      break;
    }
    get();
    after_line_feed = byte == '\n';
    if (byte == 0 || byte == '\n' || byte == '\r') continue;
    raw.push_back(static_cast<char>(byte));
  }
  return raw;
}

std::string FieldReader::read_text() {
  start_field();
  while (peek() == ' ') get();
  if (peek() != '"') return TrimUnquoted(collect_unquoted(false));
  get();
  std::string value;
  for (int byte = get(); byte != kEnd && byte != '"'; byte = get()) {
    if (byte != 0) value.push_back(static_cast<char>(byte));
  }
  consume_separator();
  return value;
}

double FieldReader::read_number() {
  start_field();
  while (peek() == ' ') get();
  return ParseNumber(collect_unquoted(true));
}

std::string PortableShortestText(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
  char text[64];
  // Tries 1 to 17 significant digits and stops at the first text that reads back as the same
  // value; 17 are enough for any double.
  for (int precision = 0; precision <= 16; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  std::string scientific = text;
  std::size_t e = scientific.find('e');
  std::string digits = scientific.substr(0, e);
  int exponent = std::atoi(scientific.c_str() + e + 1);
  bool negative = digits[0] == '-';
  if (negative) digits.erase(0, 1);
  if (digits.size() > 1) digits.erase(1, 1);  // the point
  std::string plain;
  // For 1234.5 the digits are "12345" and the exponent is 3, so the point goes after 4 digits. For
  // 0.05 the result is -1, which puts one zero between "0." and the 5.
  int point = exponent + 1;  // digits before the point
  if (point <= 0) {
    plain = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (point >= static_cast<int>(digits.size())) {
    plain = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    plain = digits.substr(0, point) + "." + digits.substr(point);
  }
  if (negative) plain.insert(0, "-");
  // 10000 and "1e+04" are equally long, so the plain form is used; 100000 is longer than "1e+05"
  // and gets the exponent.
  return plain.size() <= scientific.size() ? plain : scientific;
}

bool Storable(std::string_view text) {
  // The length is given because the set holds a byte 0, which would otherwise end it early. In a
  // quoted field the reader would end at the quote, drop the 0 and take 26 as the end of the data.
  return text.find_first_of(std::string_view("\"\0\x1a", 3)) == std::string_view::npos;
}

int WholeNumber(double value, std::string_view file) {
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  double whole = std::nearbyint(value);
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (!(whole >= INT_MIN && whole <= INT_MAX))
    throw Failure(kOverflow, std::string(file) + ": the number " + NumberText(value) +
                                 " is too large for a whole number");
  return static_cast<int>(whole);
}

// A text AB with the numbers 3 and 0.5 becomes "AB",3,0.5 and the line end. The line is complete
// before anything is written, so a refused field leaves no partial record.
std::string RecordLine(const std::vector<Field>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    if (const auto* text = std::get_if<std::string>(&fields[i])) {
      if (!Storable(*text))
        throw Failure(kIllegalFunctionCall, "a text field holds a quote, byte 0 or byte 26");
      line += '"' + *text + '"';
    } else {
      line += NumberText(std::get<double>(fields[i]));
    }
  }
  return line + "\r\n";
}

void DataFiles::open_for_reading(std::string_view name) {
  NotifyOpening(name);
  if (reader_) throw Failure(kFileAlreadyOpen, "file already open: " + reading_name_);
  reader_.emplace(OpenForReading(name), std::string(name));
  reading_name_ = name;
}

FieldReader& DataFiles::reader() {
  if (!reader_) throw Failure(kBadFileNumber, "no file open for reading");
  return *reader_;
}

void DataFiles::create(std::string_view name) {
  for (const auto& writer : writers_)
    if (writer.first == name) throw Failure(kFileAlreadyOpen, "file already open");
  RemoveSaveLeftovers(name);
  writers_.emplace_back(std::string(name), AtomicFile(name));
}

void DataFiles::write_record(const std::vector<Field>& fields) { write_bytes(RecordLine(fields)); }

void DataFiles::write_bytes(std::string_view bytes) {
  if (writers_.empty()) throw Failure(kBadFileNumber, "no file open for writing");
  writers_.back().second.write(bytes);
}

void DataFiles::land_writers() {
  auto writers = std::move(writers_);
  writers_.clear();
  if (writers.empty()) return;
  std::vector<AtomicFile*> files;
  for (auto& writer : writers) files.push_back(&writer.second);
  LandTogether(files);
  NotifySaved();
}

void DataFiles::close_all() {
  reader_.reset();
  land_writers();
}

void DataFiles::abandon_all() {
  reader_.reset();
  // Destroying the writers removes their temporary files.
  writers_.clear();
}

int DataFiles::read_whole() { return WholeNumber(reader().read_number(), reading_name_); }

std::uint16_t DataFiles::read_sprite_word() {
  int word = read_whole();
  if (word < -32768 || word > 32767) refuse_data(kOverflow, "a sprite word out of range");
  // Negative values wrap modulo 65536: -1 becomes 0xFFFF and -32768 becomes 0x8000.
  return static_cast<std::uint16_t>(word);
}

void DataFiles::refuse_data(int number, const std::string& what) const {
  throw Failure(number, reading_name_ + ": " + what);
}

}  // namespace con
