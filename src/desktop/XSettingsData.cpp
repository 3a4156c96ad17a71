/*
 * Walks the records of an XSETTINGS block until an integer of the wanted name turns up. Records
 * differ in length, so each must be read or skipped whole to find where the next begins. The
 * Reader checks every step against the bytes left, and the walk gives up at the first step that
 * fails: a broken record hides what follows it, not a match before it.
 */
#include "desktop/XSettingsData.h"

namespace {

enum SettingType : std::uint8_t { Integer = 0, String = 1, Color = 2 };

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
std::size_t Padded(std::size_t length) {
  return (length + 3) & ~std::size_t{3};
}

// Reads the data in the byte order its first byte names, never past its end.
class Reader {
 public:
  explicit Reader(std::string_view data) : data_(data), msbFirst_(!data.empty() && data[0] == 1) {}

  bool skip(std::size_t count) {
    // position_ never passes the size, so the subtraction cannot wrap, as position_ + count might.
    if (data_.size() - position_ < count) return false;
    position_ += count;
    return true;
  }
  std::optional<std::uint32_t> number(std::size_t bytes) {
    if (data_.size() - position_ < bytes) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
      // The most significant byte comes first in either order: 34 12, least significant first, is
      // read from index 1 down and gives 0x1234.
      const auto byte =
          static_cast<std::uint8_t>(data_[position_ + (msbFirst_ ? i : bytes - 1 - i)]);
      value = value << 8 | byte;
    }
    position_ += bytes;
    return value;
  }
  std::optional<std::string_view> text(std::size_t length) {
    if (data_.size() - position_ < length) return std::nullopt;
    const std::string_view text = data_.substr(position_, length);
    position_ += length;
    return text;
  }

 private:
  std::string_view data_;
  std::size_t position_ = 0;
  bool msbFirst_;
};

}  // namespace

std::optional<std::int32_t> XSettingsInteger(std::string_view data, std::string_view name) {
  Reader reader(data);
  if (!reader.skip(4) || !reader.skip(4)) return std::nullopt;  // byte order, serial
  const auto count = reader.number(4);
  if (!count) return std::nullopt;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto type = reader.number(1);
    if (!type || !reader.skip(1)) return std::nullopt;
    const auto nameLength = reader.number(2);
    if (!nameLength) return std::nullopt;
    const auto settingName = reader.text(*nameLength);
    if (!settingName || !reader.skip(Padded(*nameLength) - *nameLength) || !reader.skip(4)) {
      return std::nullopt;
    }
    switch (*type) {
      case Integer: {
        const auto value = reader.number(4);
        if (!value) return std::nullopt;
        if (*settingName == name) return static_cast<std::int32_t>(*value);
        break;
      }
      case String: {
        const auto length = reader.number(4);
        if (!length || !reader.skip(Padded(*length))) return std::nullopt;
        break;
      }
      case Color:
        if (!reader.skip(8)) return std::nullopt;
        break;
      // The length of an unknown type is unknown too, so the next record cannot be found.
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;
}
