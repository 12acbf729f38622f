#pragma once
// What every fuzz target uses: a property check that stops the run loudly, and the splitting of
// reply bodies that the clients do.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace freetaker::fuzz {

// Aborts with the broken property, so that the fuzzer keeps the input that broke it.
inline void Check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

// The pieces of text between occurrences of separator (one piece for text without it).
inline std::vector<std::string> Pieces(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  for (size_t at;;) {
    at = text.find(separator);
    pieces.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + separator.size());
  }
}

}  // namespace freetaker::fuzz
