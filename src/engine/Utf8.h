#pragma once
// Text read from disk shown as text: what is not valid UTF-8 becomes U+FFFD, a bad byte at a
// time, so a terminal or a reader of the output never gets a broken sequence.

#include <string>
#include <string_view>

namespace eg {

/// `text` with each byte that does not start a whole, shortest-form UTF-8 sequence of a
/// Unicode scalar value replaced by U+FFFD; valid text comes back as it is.
[[nodiscard]] std::string ValidUtf8(std::string_view text);

}  // namespace eg
