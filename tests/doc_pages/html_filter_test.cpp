/*
 * Runs FilterHtml over a table of inputs and compares the result with the exact output expected
 * for each, so a change in escaping, tag case, quoting or closing order shows up in some row. Tags
 * that are kept come out in lower case and lose their attributes, except for a link's href.
 * Whatever is not kept comes out as readable text instead of vanishing. The rows share no state,
 * so a new rule needs just a new row.
 */
#include <gtest/gtest.h>

#include "doc_pages/html_filter.hpp"

namespace quorvex::doc_pages {
namespace {

// The expected output is well nested even where the input is not. When a closing b arrives while
// an i is still open inside it, the i is closed first, so the later closing i matches nothing and
// is shown as text. Text or a list placed directly in a ul gets an li around it.
TEST(html_filter_test, keeps_the_allowed_tags_and_shows_the_rest_as_text) {
    // A link survives with an http or https address, in either case, or a relative one; a
    // javascript or data scheme, even when spelled with character references, or a leading double
    // slash turns both of its tags into text. Numeric references must name a usable character: 0
    // and 0x110000, one past the last code point 0x10FFFF, get their ampersand escaped. The
    // control characters 0x07 and U+0085 become U+FFFD, the bytes EF BF BD.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain & simple", "plain &amp; simple"},
        {"<b>bold</b>, <I>italic</I>, <u>u</u>", "<b>bold</b>, <i>italic</i>, <u>u</u>"},
        {"<em>e</em><strong>s</strong><code>c</code>", "<em>e</em><strong>s</strong><code>c</code>"},
        {"one<br>two<br/>three<BR />", "one<br>two<br>three<br>"},
        {"<p>a<p>b", "<p>a</p><p>b</p>"},
        {"<ul><li>a<li>b</ul>", "<ul><li>a</li><li>b</li></ul>"},
        {"<ol><li>a</li></ol>", "<ol><li>a</li></ol>"},
        {"<pre>  x\n  y</pre>", "<pre>  x\n  y</pre>"},
        // what is not allowed shows as text
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
        {"<iframe src=\"http://x\"></iframe>", "&lt;iframe src=&quot;http://x&quot;&gt;&lt;/iframe&gt;"},
        {"<style>body{}</style>", "&lt;style&gt;body{}&lt;/style&gt;"},
        {"<!-- hidden -->", "&lt;!-- hidden --&gt;"},
        {"<![CDATA[x]]>", "&lt;![CDATA[x]]&gt;"},
        {"a < b > c", "a &lt; b &gt; c"},
        {"<b", "&lt;b"},
        {"<b title=\"x>", "&lt;b title=&quot;x&gt;"},
        // attributes of kept tags are dropped
        {"<b onclick=\"evil()\" style='x'>b</b>", "<b>b</b>"},
        {"<p/>", "<p></p>"},
        // links
        {"<a href=\"http://example.org/a?b=1&amp;c=2\">x</a>", "<a href=\"http://example.org/a?b=1&amp;c=2\">x</a>"},
        {"<a href='HTTPS://example.org'>x</a>", "<a href=\"HTTPS://example.org\">x</a>"},
        {"<a href=Shape.html#m-1 onclick=x>Shape</a>", "<a href=\"Shape.html#m-1\">Shape</a>"},
        {"<a href=\"javascript:alert(1)\">x</a>", "&lt;a href=&quot;javascript:alert(1)&quot;&gt;x&lt;/a&gt;"},
        {"<a href=\"JaVaScRiPt:alert(1)\">x</a>", "&lt;a href=&quot;JaVaScRiPt:alert(1)&quot;&gt;x&lt;/a&gt;"},
        {"<a href=\"java&#115;cript:alert(1)\">x</a>",
         "&lt;a href=&quot;java&#115;cript:alert(1)&quot;&gt;x&lt;/a&gt;"},
        {"<a href=\"java&#x09;script:x\">x</a>", "&lt;a href=&quot;java&#x09;script:x&quot;&gt;x&lt;/a&gt;"},
        {"<a href=\" javascript:x\">x</a>", "&lt;a href=&quot; javascript:x&quot;&gt;x&lt;/a&gt;"},
        {"<a href=\"data:text/html,x\">x</a>", "&lt;a href=&quot;data:text/html,x&quot;&gt;x&lt;/a&gt;"},
        {"<a href=\"//evil.example\">x</a>", "&lt;a href=&quot;//evil.example&quot;&gt;x&lt;/a&gt;"},
        {"<a href=\"/\\evil.example\">x</a>", "&lt;a href=&quot;/\\evil.example&quot;&gt;x&lt;/a&gt;"},
        {"<a>no link</a>", "&lt;a&gt;no link&lt;/a&gt;"},
        {"<a href=\"a.html\"><a href=\"b.html\">x</a></a>",
         "<a href=\"a.html\">&lt;a href=&quot;b.html&quot;&gt;x</a>&lt;/a&gt;"},
        // structure that would make the page invalid
        {"<b><i>x</b>y</i>", "<b><i>x</i></b>y&lt;/i&gt;"},
        {"</p>stray</ul>", "&lt;/p&gt;stray&lt;/ul&gt;"},
        {"<li>no list", "&lt;li&gt;no list"},
        {"<ul>text<b>b</b></ul>", "<ul><li>text<b>b</b></li></ul>"},
        {"<b><p>x</p></b>", "<b>&lt;p&gt;x&lt;/p&gt;</b>"},
        {"<pre><ul></ul></pre>", "<pre>&lt;ul&gt;&lt;/ul&gt;</pre>"},
        {"<p>a<ul><li>b</ul>", "<p>a</p><ul><li>b</li></ul>"},
        {"<ul><ul><li>x</ul></ul>", "<ul><li><ul><li>x</li></ul></li></ul>"},
        {"<b><i><u>open", "<b><i><u>open</u></i></b>"},
        // characters
        {"&lt;kept&gt; &amp; &nbsp; &#65; &#x42; &bogus; &#0; &#x110000; &", "&lt;kept&gt; &amp; &nbsp; &#65; &#x42; "
                                                                         "&amp;bogus; &amp;#0; &amp;#x110000; &amp;"},
        {"quote \" and '", "quote &quot; and &#39;"},
        {"bell\x07 and \xC2\x85", "bell\xEF\xBF\xBD and \xEF\xBF\xBD"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const auto& c : cases) {
        // All rows share one assertion, so the trace is what tells which input failed; EXPECT lets
        // the remaining rows still run.
        SCOPED_TRACE(c.in);
        EXPECT_EQ(FilterHtml(c.in), c.out);
    }
}

}  // namespace
}  // namespace quorvex::doc_pages
