#pragma once
// Text that comes from the web: URL-encoded variables, and a game page
// address made from a news title.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::web {

// The value of `name` in a body of URL-encoded variables ("a=1&b=two+words");
// '+' reads as a space and %XX as its byte. Nullopt when absent.
std::optional<std::string> urlVariable(std::string_view body, std::string_view name);

// A news title as received: its first line only, without control
// characters. Its length is bounded by the feed answer's.
std::string newsTitle(std::string_view raw);

// A title as the line shows it: at most kMaxNewsTitle characters (a longer
// one is cut and ends in "..."). A character cut in two (bad UTF-8) is not
// split further.
inline constexpr std::size_t kMaxNewsTitle = 80;
std::string shownNewsTitle(std::string_view title);

// The game page of a news title: `base`, the title with every space
// replaced by '-', then ".html". The title comes from the network, so every
// other character that is not a letter, a digit or one of "-._~" is
// percent-encoded: a title cannot leave the page's folder, add a query or
// change the address in any other way.
std::string gamePageAddress(std::string_view base, std::string_view title);

}  // namespace velmora::web
