/*
 * Converts between raw bytes and form-style URL text. Decode and DecodePath share one decoder and
 * differ in their treatment of '+'; ParseQuery cuts a query into pairs and decodes each half,
 * giving up on the whole query at the first broken escape.
 */
#include "FormCodec.h"

namespace freetaker::server {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> DecodeEscapes(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // Both digits must lie inside the text: at i = 0, "%41" has size 3 and passes, while "%4"
      // has size 2 and is refused.
      if (i + 2 >= text.size()) return std::nullopt;
      int hi = HexValue(text[i + 1]);
      int lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // "%41" gives 4 * 16 + 1 = 65, the letter 'A'. The result is not scanned again, so "%2541"
      // decodes to "%41".
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else if (c == '+' && plusIsSpace) {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> FormCodec::Decode(std::string_view text) {
  return DecodeEscapes(text, true);
}

std::optional<std::string> FormCodec::DecodePath(std::string_view text) {
  return DecodeEscapes(text, false);
}

std::string FormCodec::Encode(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Room for the worst case, where every byte becomes a three-character escape.
  out.reserve(bytes.size() * 3);
  for (unsigned char c : bytes) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char>(c));
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::optional<QueryParams> FormCodec::ParseQuery(std::string_view query) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  QueryParams params;
  while (!query.empty()) {
    size_t amp = query.find('&');
    // Splitting comes before decoding, so an escaped %26 or %3D stays part of its key or value.
    std::string_view segment = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (segment.empty()) continue;
    // The first '=' alone divides the segment: "a=b=c" gives key "a" and value "b=c". Without any
    // '=' the whole segment is the key and the value is empty.
    size_t eq = segment.find('=');
    auto key = Decode(segment.substr(0, eq));
    auto value = Decode(eq == std::string_view::npos ? std::string_view() : segment.substr(eq + 1));
    if (!key || !value) return std::nullopt;
    params.Add(std::move(*key), std::move(*value));
  }
  return params;
}

}  // namespace freetaker::server
