#pragma once

#include <string>
#include <string_view>

namespace quorvex::doc_pages {

// Makes a documentation text safe to stand inside a page's <div>: the tags
// b, i, u, em, strong, code, pre, br, p, ul, ol and li are kept (without
// their attributes), and a with an href to an http, https or relative link;
// every other tag, and every tag that would break the page's structure,
// shows as text. Elements left open are closed. The text is UTF-8.
std::string FilterHtml(std::string_view text);

// The text with every character that HTML gives a meaning escaped.
std::string EscapeHtml(std::string_view text);

}  // namespace quorvex::doc_pages
