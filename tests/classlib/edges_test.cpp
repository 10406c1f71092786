// The class library at its edges: empty and longest texts, one past the
// longest, the 16-bit and 32-bit widths, odd characters (non-ASCII, control
// characters, quotes, "]]>"), nested and repeated constructs, and files
// that are missing or cannot be written. One table per class of the
// library; each row names what it runs and the outcome worked out by hand.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "classlib/base/lexception.h"
#include "classlib/base/lstream.h"
#include "classlib/base/trace.h"
#include "classlib/xml/com_error.h"
#include "classlib/xml/dom.h"
#include "classlib/xml/xslt.h"
#include "support/files.h"
#include "xml_test_util.h"

namespace {

using testsupport::readFile;

// One case of an edge table: a label shown on failure, a call that yields a string, and the string
// that call must produce once outcome has turned any exception into text.
struct Row {
    // Passed to SCOPED_TRACE, so a failing comparison names the row it came from.
    const char* what;
    // Runs only inside outcome. Most rows capture locals by reference, so every captured object
    // must outlive the runRows call that holds the row.
    std::function<std::string()> run;
    // Compared whole with EXPECT_EQ, so embedded NUL bytes count when the expected string is built
    // with an explicit length.
    std::string expected;
};

// What a call came to: its own result, or the exception it raised
// ("LDOMException Code=80004003" for a failure text, the message itself for
// other texts, "ComError 80070057" for the error object).
std::string outcome(const std::function<std::string()>& f)
{
    // Only the three handled exception families become text. Any other exception leaves outcome
    // and ends the whole test with a failure, instead of failing one row.
    try {
        return f();
    } catch (const ComError& e) {
        // Eight hex digits plus the terminating NUL need 9 bytes, so 16 leaves room.
        char code[16];
        // Zero-padded lower-case hex, so code 0x80004003 prints as "80004003" and rows expect
        // "ComError 80004003".
        std::snprintf(code, sizeof code, "%08x", e.code());
        return std::string("ComError ") + code;
    } catch (const LDOMException& e) {
        // A null message becomes "(none)", so it is never handed to the std::string constructor.
        std::string m = e.message() ? e.message() : "(none)";
        // A failure text starts with "Code=" and eight hex digits, followed by further lines.
        // Keeping the first 13 bytes keeps only "Code=80004005"-style prefixes, so rows match on
        // the code alone. Other messages, such as "Invalid property name", are kept whole.
        if (m.rfind("Code=", 0) == 0)
            m = m.substr(0, 13);
        return "LDOMException " + m;
    } catch (const LException& e) {
        // Handlers are matched in the order written, so this general handler only sees exceptions
        // that neither handler above it took.
        return std::string("LException ") + (e.message() ? e.message() : "(none)");
    }
}

// Every row runs even after an earlier one fails, because EXPECT_EQ records the failure and
// carries on.
void runRows(const std::vector<Row>& rows)
{
    for (const Row& r : rows) {
        // Scoped to this iteration, so the label attaches only to this row's failure.
        SCOPED_TRACE(r.what);
        EXPECT_EQ(outcome(r.run), r.expected);
    }
}

// "e" with an acute accent, two bytes in UTF-8, repeated.
std::string accents(size_t count)
{
    std::string s;
    // Two bytes per count, so accents(n) is 2n bytes. For example, accents(600) is 1,200 bytes,
    // and any cut at an odd byte count would split a character.
    for (size_t i = 0; i < count; ++i)
        s += "\xC3\xA9";
    return s;
}

// Throws Thrown built from a const char* and reports the first listed handler that accepts it. The
// list order (parser, file, stream, root) therefore decides which base is named when Thrown
// converts to several of them.
template <class Thrown> std::string caughtBy()
{
    std::string by;
    try {
        throw Thrown("m");
    } catch (const LParserException&) {
        by = "LParserException";
    } catch (const LStreamFileException&) {
        by = "LStreamFileException";
    } catch (const LStreamException&) {
        by = "LStreamException";
    } catch (const LException&) {
        by = "LException";
    }
    // An exception matching none of the four handlers is not caught here; it reaches outcome
    // instead of returning.
    return by;
}

}  // namespace

// Messages are copied byte for byte at every length; each class is caught
// by its base; the system error text falls back to the code in hexadecimal.
TEST(EdgesTest, ExceptionsAndSystemErrorTexts)
{
    // Mixes a two-byte UTF-8 character, the bytes 0x01 and 0x7F, both quote kinds, the CDATA
    // terminator and printf directives. A message that went through formatting or re-encoding
    // would therefore no longer compare equal.
    const std::string odd = "\xC3\xA9 \x01\x7F \"q\" 'a' ]]> %s%n";
    // 65,536 bytes, one past the 16-bit range, so strlen of the copy shows whether every byte
    // arrived.
    const std::string big(65536, 'm');
    // The rows expect several things. Copying a null text keeps it null, while "" stays a non-null
    // empty message. Code 0 reads as strerror(0). Codes with 8 in the facility field and low word
    // 5 read as strerror(5) whatever their top bits (0x00080005, 0x80080005, 0xE0080005). The
    // other codes, including 0x8008FFFF, fall back to "Error code: 0x" plus lower-case hex without
    // leading zeros, keeping the facility bits only where the code is printed whole.
    runRows({
        {"null text, copied", [] { LException e(nullptr); LException c(e); return std::string(c.message() ? "text" : "null"); }, "null"},
        {"empty text is a message", [] { LException c{LException("")}; return std::string(c.message() ? "empty" : "null"); }, "empty"},
        {"65,536 bytes copied whole", [&] { LException c{LException(big.c_str())}; return std::to_string(std::strlen(c.message())); }, "65536"},
        {"odd characters byte-exact", [&] { LDOMException c{LDOMException(odd.c_str())}; return std::string(c.message()) == odd ? "same" : "changed"; }, "same"},
        {"lock failure by file failure", [] { return caughtBy<LStreamFileLockException>(); }, "LStreamFileException"},
        {"not-supported by stream failure", [] { return caughtBy<LStreamOperationNotSupportedException>(); }, "LStreamException"},
        {"DOM failure by parser failure", [] { return caughtBy<LDOMException>(); }, "LParserException"},
        {"XSLT failure by parser failure", [] { return caughtBy<LXSLTException>(); }, "LParserException"},
        {"TSML failure by root", [] { return caughtBy<TSMLException>(); }, "LException"},
        {"JSON failure by root", [] { return caughtBy<LJsonWriterException>(); }, "LException"},
        {"inliner failure by root", [] { return caughtBy<WdInlinerException>(); }, "LException"},
        {"code 0", [] { return std::string(P3142_FormatWin32Error(0).c_str()); }, std::strerror(0)},
        {"facility 8, low word 5", [] { return std::string(P3142_FormatWin32Error(0x80080005u).c_str()); }, std::strerror(5)},
        {"facility 8 without severity", [] { return std::string(P3142_FormatWin32Error(0x00080005u).c_str()); }, std::strerror(5)},
        {"facility 8 with the top bits", [] { return std::string(P3142_FormatWin32Error(0xE0080005u).c_str()); }, std::strerror(5)},
        {"facility 8, low word 65,535", [] { return std::string(P3142_FormatWin32Error(0x8008FFFFu).c_str()); }, "Error code: 0xffff."},
        {"32,767", [] { return std::string(P3142_FormatWin32Error(32767).c_str()); }, "Error code: 0x7fff."},
        {"32,768", [] { return std::string(P3142_FormatWin32Error(32768).c_str()); }, "Error code: 0x8000."},
        {"65,536", [] { return std::string(P3142_FormatWin32Error(65536).c_str()); }, "Error code: 0x10000."},
        {"2^31", [] { return std::string(P3142_FormatWin32Error(0x80000000u).c_str()); }, "Error code: 0x80000000."},
        {"-1", [] { return std::string(P3142_FormatWin32Error(0xFFFFFFFFu).c_str()); }, "Error code: 0xffffffff."},
    });
}

// Levels at their widths, texts at the 1,024-byte buffer, odd characters,
// and numbered files where the directory is missing or names collide.
TEST(EdgesTest, TraceWritersAtTheirEdges)
{
    // One scratch directory for the whole table, and every writer opens the same t.txt, so the
    // file keeps growing and each row judges only what it added. writeLine on a path that cannot
    // be opened for writing (missing directory, FIFO, directory) is expected to return -1 at once.
    // Lock names turn backslashes and colons into underscores, so "C:\\" becomes "C__", and they
    // keep at most 260 characters.
    ScratchDir dir;
    const std::string file = dir.file("t.txt");
    // Each row builds its own writer with a fresh output, and sets on and level before anything is
    // written, so the row sees exactly the filter it names.
    auto writer = [&](bool on, int32_t level) {
        auto w = std::make_unique<TspTraceWriter>();
        // The writer takes ownership of the output; the copy row expects a copy of the writer to
        // reach the same file.
        w->attachOutput(std::make_unique<LTraceWriterOutput>(file.c_str()));
        w->setOn(on);
        w->setLevel(level);
        return w;
    };
    // The line a call appends (what the file grew by), with the call's result.
    auto appended = [&](const std::function<int()>& call) {
        // The size is read before the call, so substr(before) yields only this call's bytes and
        // earlier rows' lines never leak into the result.
        size_t before = readFile(file).size();
        int result = call();
        // The result is "return value|appended bytes". For example, trace(0, "%s", 1,023 'a's)
        // must give "1023|" plus the text and CR LF, so the CR LF is added after the counted text.
        return std::to_string(result) + "|" + readFile(file).substr(before);
    };
    // 1,023 bytes is the most that fits a 1,024-byte buffer beside its NUL; 1,024 bytes is one
    // past that.
    const std::string line1023(1023, 'a'), line1024(1024, 'b');
    // The cut falls at byte 1,023, inside the 512th character. The row therefore expects
    // accents(511), 1,022 bytes, because the cut is only made at a character boundary.
    const std::string accented = accents(600);  // 1,200 bytes
    // The rows together expect a line whenever its level is at or below the writer's: INT32_MAX
    // passes INT32_MIN and INT32_MAX, -1 rejects 0, and INT32_MIN rejects INT32_MIN + 1. In that
    // last row the two results are added, 0 + 1 = 1, and only "w" reaches the file, so the
    // unspecified order of the two calls does not matter. An empty text returns 0 yet still adds
    // CR LF. A cut line returns -1 while still writing its first part.
    runRows({
        {"level 2^31-1 traces level -2^31",
         [&] { auto w = writer(true, INT32_MAX); return appended([&] { return w->trace(INT32_MIN, "x"); }); }, "1|x\r\n"},
        {"level 2^31-1 traces level 2^31-1",
         [&] { auto w = writer(true, INT32_MAX); return appended([&] { return w->trace(INT32_MAX, "y"); }); }, "1|y\r\n"},
        {"level -1 does not trace level 0",
         [&] { auto w = writer(true, -1); return appended([&] { return w->trace(0, "z"); }); }, "0|"},
        {"level -2^31 traces only level -2^31",
         [&] { auto w = writer(true, INT32_MIN); return appended([&] { return w->trace(INT32_MIN + 1, "no") + w->trace(INT32_MIN, "w"); }); }, "1|w\r\n"},
        {"off writes nothing at level -2^31",
         [&] { auto w = writer(false, INT32_MAX); return appended([&] { w->write(INT32_MIN, "n"); return w->trace(INT32_MIN, "n"); }); }, "0|"},
        {"empty text is an empty line",
         [&] { auto w = writer(true, 0); return appended([&] { return w->trace(0, "%s", ""); }); }, "0|\r\n"},
        {"null text written as an empty line",
         [&] { auto w = writer(true, 0); return appended([&] { w->write(0, nullptr); return 0; }); }, "0|\r\n"},
        {"1,023 bytes whole",
         [&] { auto w = writer(true, 0); return appended([&] { return w->trace(0, "%s", line1023.c_str()); }); }, "1023|" + line1023 + "\r\n"},
        {"1,024 bytes cut to 1,023",
         [&] { auto w = writer(true, 0); return appended([&] { return w->trace(0, "%s", line1024.c_str()); }); }, "-1|" + line1024.substr(0, 1023) + "\r\n"},
        {"a cut keeps whole UTF-8 characters",
         [&] { auto w = writer(true, 0); return appended([&] { return w->trace(0, "%s", accented.c_str()); }); }, "-1|" + accents(511) + "\r\n"},
        {"write is not a format",
         [&] { auto w = writer(true, 0); return appended([&] { w->write(0, "100% %s %n"); return 0; }); }, "0|100% %s %n\r\n"},
        {"control characters, quotes and CR LF as given",
         [&] { auto w = writer(true, 0); return appended([&] { w->write(0, "a\x01\"'\r\nb"); return 0; }); }, "0|a\x01\"'\r\nb\r\n"},
        {"a copy writes to the same file",
         [&] { auto w = writer(true, 1); TspTraceWriter copy(*w); return appended([&] { return copy.trace(1, "c%d", 7); }); }, "2|c7\r\n"},
        {"a file that cannot be opened loses the line",
         [&] { LTraceWriterOutput o(dir.file("missing/t.txt").c_str()); return std::to_string(o.writeLine("x")); }, "-1"},
        {"a FIFO at the name loses the line without waiting",
         [&] { std::string f = dir.file("fifo"); ::mkfifo(f.c_str(), 0600); LTraceWriterOutput o(f.c_str()); return std::to_string(o.writeLine("x")); }, "-1"},
        {"a directory at the name loses the line",
         [&] { LTraceWriterOutput o(dir.path().c_str()); return std::to_string(o.writeLine("x")); }, "-1"},
        {"lock name of a drive path",
         [] { return LTraceWriterOutput_MutexName("C:\\X_VELMO\\d:trace.001"); }, "C__X_VELMO_d_trace.001"},
        {"lock name of 300 characters keeps 260",
         [] { return std::to_string(LTraceWriterOutput_MutexName(std::string(300, 'p').c_str()).size()); }, "260"},
        {"lock name of nothing", [] { return LTraceWriterOutput_MutexName(nullptr); }, ""},
    });

    // Numbered files.
    ScratchDir numbered;
    // These rows share one directory and run in order. Each successful call creates the file it
    // names (the "first line" row reads that file's header back), so later rows see the files
    // earlier rows made.
    const std::string d = numbered.path();
    // A null result becomes "" through the ?: with no middle operand, a GNU extension that yields
    // the pointer itself when it is non-null. Names are joined with a backslash, as the expected d
    // + "\\..." values show.
    auto next = [&](const char* base) { return std::string(LTraceWriterOutput_NextNumberedFile(d.c_str(), base).c_str() ?: ""); };
    // With d_trace.000 present the next name is .001, so .000 counts as taken. .001 then exists,
    // and d_trace.1000, .9x9 and .99 still leave the answer at .002, so only three-digit numeric
    // suffixes count. e.998 gives e.999, after which no name is left. For NextFileName, d +
    // "\\f.002" is d.size() + 6 bytes plus its NUL, so a buffer of d.size() + 6 is one short and
    // comes back holding an empty string.
    runRows({
        {"missing directory", [&] { return std::string(LTraceWriterOutput_NextNumberedFile((d + "/none").c_str(), "d_trace").c_str() ?: ""); }, ""},
        {"a directory that is a file", [&] { numbered.write("plain", "x"); return std::string(LTraceWriterOutput_NextNumberedFile((d + "/plain").c_str(), "d_trace").c_str() ?: ""); }, ""},
        {".000 counts as a number", [&] { numbered.write("d_trace.000", ""); return next("d_trace"); }, d + "\\d_trace.001"},
        {"four digits and letters are other names",
         [&] { numbered.write("d_trace.1000", ""); numbered.write("d_trace.9x9", ""); numbered.write("d_trace.99", ""); return next("d_trace"); },
         d + "\\d_trace.002"},
        {"non-ASCII base name", [&] { return next("tr\xC3\xA9"); }, d + "\\tr\xC3\xA9.001"},
        {"base name with a blank and a percent", [&] { return next("a b%s"); }, d + "\\a b%s.001"},
        {"first line of a new file",
         [&] { return readFile(hostOf(LTraceWriterOutput_NextNumberedFile(d.c_str(), "first"))); }, "*** TraceWriterOutput ***\r\n"},
        {".998 present gives .999", [&] { numbered.write("e.998", ""); return next("e"); }, d + "\\e.999"},
        {".999 present gives none", [&] { return next("e"); }, ""},
        {"destination one byte short gives none",
         [&] { std::vector<char> name(d.size() + 6, 'z'); bool ok = LTraceWriterOutput_NextFileName(d.c_str(), "f", name.data(), name.size()); return std::string(ok ? "name" : "none") + "|" + name.data(); },
         "none|"},
        {"destination of the name's size gives it",
         [&] { std::vector<char> name(d.size() + 7); bool ok = LTraceWriterOutput_NextFileName(d.c_str(), "f", name.data(), name.size()); return std::string(ok ? "name" : "none") + "|" + name.data(); },
         "name|" + d + "\\f.002"},
    });
}

// Node operations with empty, long and odd values, repeated and nested
// children, and texts that must read back from the serialised document.
TEST(EdgesTest, NodeOperationsAtTheirEdges)
{
    // The text of node n's value after serialising the document and loading
    // it again: what a reader of the generated document sees.
    auto roundTrip = [](LDOMDocument& d, const LWString& xpath) {
        // A fresh document parses the serialised text. The value therefore reflects what the
        // serialiser escaped and the parser decoded, not the in-memory node.
        LDOMDocument back;
        back.loadXML(d.getXml());
        LDOMNode n = back.selectSingleNode(xpath);
        // A node the reload no longer has, such as an empty text node, reads as "(missing)" rather
        // than "", which keeps the two cases apart.
        return n.isNull() ? std::string("(missing)") : u8(n.getNodeValue());
    };
    auto textDoc = [&](const LWString& text) {
        // The second argument adds the XML declaration, as the document rows expect, so the root
        // is appended after it.
        LDOMDocument d(false, true);
        LDOMElement r = d.createElementNS(LWString(), LWString(u"r"));
        d.appendChild(r);
        r.appendChild(d.createTextNode(text));
        return roundTrip(d, LWString(u"/r/text()"));
    };
    auto cdataDoc = [&](const LWString& text) {
        LDOMDocument d(false, true);
        LDOMElement r = d.createElementNS(LWString(), LWString(u"r"));
        d.appendChild(r);
        // The section is created with "x" and its text set afterwards, so setData, not
        // createCDATASection, is what meets the odd characters.
        LDOMCDATASection c = d.createCDATASection(LWString(u"x"));
        r.appendChild(c);
        c.setData(text);
        LDOMDocument back;
        back.loadXML(d.getXml());
        std::string all;
        // All children of r are joined because text holding "]]>" cannot stand in one CDATA
        // section. Comparing the join keeps the row independent of how many sections the
        // serialiser writes.
        LDOMNodeList parts = back.selectNodes(LWString(u"/r/node()"));
        for (int32_t i = 0; i < parts.getLength(); ++i)
            all += u8(parts.item(i).getNodeValue());
        return all;
    };
    auto attrDoc = [&](const LWString& value) {
        LDOMDocument d(false, true);
        LDOMElement r = d.createElementNS(LWString(), LWString(u"r"));
        d.appendChild(r);
        // The value is set after the attribute is attached, so the row tests a value changed on an
        // attached attribute.
        LDOMAttribute a = d.createAttribute(LWString(u"v"));
        r.setAttributeNode(a);
        a.setValue(value);
        return roundTrip(d, LWString(u"/r/@v"));
    };
    // No declaration, and r is never attached to the document. The list is taken before
    // removeChildren and read after, so a second length of 0 shows the list follows the current
    // children rather than a snapshot.
    auto children = [](int n) {
        LDOMDocument d(false, false);
        LDOMElement r = d.createElementNS(LWString(), LWString(u"r"));
        for (int i = 0; i < n; ++i)
            r.appendChild(d.createElementNS(LWString(), LWString(u"c")));
        LDOMNodeList live = r.getChildNodes();
        int before = live.getLength();
        r.removeChildren();
        // An element's getXml has no trailing line feed, unlike a document's, hence "<r/>".
        return std::to_string(before) + "|" + std::to_string(live.getLength()) + "|" + u8(r.getXml());
    };
    // Starts from parsed text so the comment or processing instruction exists. setNodeValue then
    // meets the "--", trailing "-" and "?>" checks, and the reload shows what was stored.
    auto loaded = [](const char16_t* xml, const char16_t* xpath, const LWString& value) {
        LDOMDocument d;
        d.loadXML(LWString(xml));
        LDOMNode n = d.selectSingleNode(LWString(xpath));
        n.setNodeValue(value);
        LDOMDocument back;
        back.loadXML(d.getXml());
        return u8(back.selectSingleNode(LWString(xpath)).getNodeValue());
    };
    // 32,768 and 65,536 units lie just past the signed and unsigned 16-bit ranges. Every character
    // is ASCII, so the UTF-8 length read back equals the count.
    const std::u16string long32768(32768, u'x');
    const std::u16string long65536(65536, u'y');
    runRows({
        {"empty text", [&] { return textDoc(LWString(u"")); }, "(missing)"},
        {"markup characters in a text", [&] { return textDoc(LWString(u"<a & \"b\" 'c'> ]]>")); }, "<a & \"b\" 'c'> ]]>"},
        {"non-ASCII text", [&] { return textDoc(LWString(u"Caf\u00E9 \u65E5\u672C \U0001F600")); }, "Caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"},
        {"tab, LF and CR in a text", [&] { return textDoc(LWString(u"a\tb\nc\rd")); }, "a\tb\nc\rd"},
        {"control character in a text", [&] { return textDoc(LWString(u"a\x01" u"b")); }, "LDOMException Code=80070057"},
        {"32,768 characters", [&] { return std::to_string(textDoc(LWString(long32768.c_str())).size()); }, "32768"},
        {"65,536 characters", [&] { return std::to_string(textDoc(LWString(long65536.c_str())).size()); }, "65536"},
        {"CDATA holding ]]> twice", [&] { return cdataDoc(LWString(u"a]]>b]]>")); }, "a]]>b]]>"},
        {"CDATA of only ]]>", [&] { return cdataDoc(LWString(u"]]>")); }, "]]>"},
        {"CDATA with a control character falls back", [&] { return cdataDoc(LWString(u"a\x02")); }, "???"},
        {"attribute with both quotes and markup", [&] { return attrDoc(LWString(u"\"'<&>")); }, "\"'<&>"},
        {"attribute with tab, LF and CR", [&] { return attrDoc(LWString(u"a\tb\nc\rd")); }, "a\tb\nc\rd"},
        {"attribute with leading and trailing blanks", [&] { return attrDoc(LWString(u"  x  ")); }, "  x  "},
        {"empty attribute", [&] { return attrDoc(LWString(u"")); }, ""},
        {"null attribute value", [&] { return attrDoc(LWString()); }, ""},
        {"attribute with a control character", [&] { return attrDoc(LWString(u"\x1F")); }, "LDOMException Code=80070057"},
        {"remove 0 children", [&] { return children(0); }, "0|0|<r/>"},
        {"remove 1 child", [&] { return children(1); }, "1|0|<r/>"},
        {"remove 3 children", [&] { return children(3); }, "3|0|<r/>"},
        {"remove 1,000 children", [&] { return children(1000); }, "1000|0|<r/>"},
        {"comment given --",
         [&] { return loaded(u"<r><!--c--></r>", u"/r/comment()", LWString(u"a--b")); }, "LDOMException Code=80070057"},
        {"comment ending in -",
         [&] { return loaded(u"<r><!--c--></r>", u"/r/comment()", LWString(u"a-")); }, "LDOMException Code=80070057"},
        {"comment with single dashes", [&] { return loaded(u"<r><!--c--></r>", u"/r/comment()", LWString(u"-a-b")); }, "-a-b"},
        {"processing instruction given ?>",
         [&] { return loaded(u"<r><?p d?></r>", u"/r/processing-instruction()", LWString(u"x?>y")); }, "LDOMException Code=80070057"},
        {"processing instruction with ? and >", [&] { return loaded(u"<r><?p d?></r>", u"/r/processing-instruction()", LWString(u"? >")); }, "? >"},
        {"two elements from a fragment at the top of a document",
         [&] {
             // Two elements in the fragment would give the document two roots. The row expects
             // 80004005 from this append or the reload, so "appended" is never returned.
             LDOMDocument d(false, true);
             LDOMDocumentFragment f = d.createDocumentFragment();
             f.appendChild(d.createElementNS(LWString(), LWString(u"a")));
             f.appendChild(d.createElementNS(LWString(), LWString(u"b")));
             d.appendChild(f);
             LDOMDocument back;
             back.loadXML(d.getXml());
             return std::string("appended");
         },
         "LDOMException Code=80004005"},
        {"one element from a fragment at the top of a document",
         [&] {
             // A fragment holding one element is accepted as the root. The document's getXml ends
             // with a line feed, hence "<a/>\n".
             LDOMDocument d(false, false);
             LDOMDocumentFragment f = d.createDocumentFragment();
             f.appendChild(d.createElementNS(LWString(), LWString(u"a")));
             d.appendChild(f);
             return u8(d.getXml());
         },
         "<a/>\n"},
        {"a fragment's element beside the root",
         [&] {
             // With a root already present, the fragment's element would be a second root, so the
             // append is expected to fail with 80004005.
             LDOMDocument d(false, false);
             d.appendChild(d.createElementNS(LWString(), LWString(u"root")));
             LDOMDocumentFragment f = d.createDocumentFragment();
             f.appendChild(d.createElementNS(LWString(), LWString(u"a")));
             d.appendChild(f);
             return u8(d.getXml());
         },
         "LDOMException Code=80004005"},
        {"insert before itself",
         [&] {
             LDOMDocument d(false, false);
             LDOMElement r = d.createElementNS(LWString(), LWString(u"r"));
             LDOMElement a = d.createElementNS(LWString(), LWString(u"a"));
             r.appendChild(a);
             // Inserting a node before itself is expected to leave the children as they were
             // rather than detaching a.
             r.insertBefore(a, a);
             return u8(r.getXml());
         },
         "<r><a/></r>"},
        {"insert before a node of another parent",
         [&] {
             LDOMDocument d(false, false);
             LDOMElement r = d.createElementNS(LWString(), LWString(u"r"));
             LDOMElement other = d.createElementNS(LWString(), LWString(u"o"));
             LDOMElement a = d.createElementNS(LWString(), LWString(u"a"));
             other.appendChild(a);
             // The reference node a belongs to other, not to r, so the insert is expected to fail
             // with 80070057.
             r.insertBefore(d.createElementNS(LWString(), LWString(u"b")), a);
             return u8(r.getXml());
         },
         "LDOMException Code=80070057"},
        {"deep clone of 300 nested elements reads back",
         [&] {
             // Builds a chain of 300 elements named n: top, plus one for each i from 1 to 299,
             // each the only child of the one before.
             LDOMDocument d(false, false);
             LDOMElement top = d.createElementNS(LWString(), LWString(u"n"));
             LDOMElement at = top;
             for (int i = 1; i < 300; ++i) {
                 LDOMElement c = d.createElementNS(LWString(), LWString(u"n"));
                 at.appendChild(c);
                 at = c;
             }
             // The chain itself is never attached to d; only the deep copy is. The count of 300
             // therefore comes from the copy alone and shows that no level was dropped.
             LDOMElement copy = top.cloneNode(true);
             d.appendChild(copy);
             return std::to_string(d.getElementsByTagName(LWString(), LWString(u"n")).getLength());
         },
         "300"},
        {"shallow clone keeps attributes and drops children",
         [&] {
             LDOMDocument d(false, false);
             d.loadXML(LWString(u"<r a=\"1\"><c/></r>"));
             // cloneNode(false) keeps the attribute a and drops the child c.
             return u8(d.selectSingleNode(LWString(u"/r")).cloneNode(false).getXml());
         },
         "<r a=\"1\"/>"},
        {"element with a prefix and no namespace",
         [&] { LDOMDocument d(false, false); return u8(d.createElementNS(LWString(), LWString(u"p:x")).getXml()); }, "ComError 80004005"},
        {"element with the xml prefix and no namespace",
         [&] { LDOMDocument d(false, false); return u8(d.createElementNS(LWString(), LWString(u"xml:x")).getNodeName()); }, "xml:x"},
        {"attribute with a prefix of its own",
         [&] { LDOMDocument d(false, false); return u8(d.createAttribute(LWString(u"p:a")).getNodeName()); }, "ComError 80004005"},
        {"element with the xmlns prefix",
         [&] { LDOMDocument d(false, false); return u8(d.createElementNS(LWString(u"urn:a"), LWString(u"xmlns:a")).getXml()); }, "ComError 80004005"},
        {"attribute declaring the xml prefix",
         [&] { LDOMDocument d(false, false); return u8(d.createAttribute(LWString(u"xmlns:xml")).getNodeName()); }, "ComError 80004005"},
        {"attribute declaring the prefix its element declares",
         [&] {
             // p on r is bound to urn:1, and the attribute rebinds p to urn:2 on the same element.
             // The row expects 80004005 from the attach or the serialisation.
             LDOMDocument d(false, false);
             LDOMElement r = d.createElementNS(LWString(u"urn:1"), LWString(u"p:r"));
             LDOMAttribute a = d.createAttribute(LWString(u"xmlns:p"));
             a.setValue(LWString(u"urn:2"));
             r.setAttributeNode(a);
             return u8(r.getXml());
         },
         "LDOMException Code=80004005"},
        {"attribute declaring the default namespace of an element in one",
         [&] {
             LDOMDocument d(false, false);
             // r is in urn:1 without a prefix, so an xmlns attribute, left with no value,
             // conflicts with the default namespace the element needs.
             LDOMElement r = d.createElementNS(LWString(u"urn:1"), LWString(u"r"));
             r.setAttributeNode(d.createAttribute(LWString(u"xmlns")));
             return u8(r.getXml());
         },
         "LDOMException Code=80004005"},
        {"attribute declaring a prefix reads back",
         [&] {
             // A prefix declaration on an element in no namespace is expected to survive
             // serialisation as an ordinary xmlns:p attribute.
             LDOMDocument d(false, false);
             LDOMElement r = d.createElementNS(LWString(), LWString(u"r"));
             d.appendChild(r);
             LDOMAttribute a = d.createAttribute(LWString(u"xmlns:p"));
             a.setValue(LWString(u"urn:p"));
             r.setAttributeNode(a);
             LDOMDocument back;
             back.loadXML(d.getXml());
             return u8(back.getXml());
         },
         "<r xmlns:p=\"urn:p\"/>\n"},
        {"no-namespace element under a default namespace reads back in no namespace",
         [&] {
             LDOMDocument d(false, false);
             // r uses urn:d as its default namespace, while c and g are in none. Without a reset
             // of the default on c, the reload would put c and g in urn:d; counts of 1 and 0 show
             // they stayed in no namespace.
             LDOMElement r = d.createElementNS(LWString(u"urn:d"), LWString(u"r"));
             d.appendChild(r);
             LDOMElement c = d.createElementNS(LWString(), LWString(u"c"));
             c.appendChild(d.createElementNS(LWString(), LWString(u"g")));
             r.appendChild(c);
             LDOMDocument back;
             back.loadXML(d.getXml());
             // The prefix d exists only for XPath through this property, independently of the
             // document's own declarations.
             back.setProperty(LDOMProperty_SelectionNamespaces, LWString(u"xmlns:d='urn:d'"));
             return std::to_string(back.selectNodes(LWString(u"/d:r/c/g")).getLength()) + "|" +
                    std::to_string(back.selectNodes(LWString(u"//d:c")).getLength());
         },
         "1|0"},
        {"document type moved into the root element",
         [&] {
             LDOMDocument d(false, false);
             // The document type is the first child. Moving it under r is expected to fail with
             // 80004005, and cloning it fails with ComError 80004005.
             d.loadXML(LWString(u"<!DOCTYPE r [<!ELEMENT r ANY>]><r/>"));
             LDOMNode type = d.getFirstChild();
             d.selectSingleNode(LWString(u"/r")).appendChild(type);
             return u8(d.getXml());
         },
         "LDOMException Code=80004005"},
        {"document type cloned",
         [&] {
             LDOMDocument d(false, false);
             d.loadXML(LWString(u"<!DOCTYPE r [<!ELEMENT r ANY>]><r/>"));
             return u8(d.getFirstChild().cloneNode(true).getXml());
         },
         "ComError 80004005"},
        {"XML declaration moved into an element",
         [&] {
             // With the declaration on, getFirstChild is the declaration node. Moving it into r is
             // expected to fail, since it may only stand first.
             LDOMDocument d(false, true);
             LDOMElement r = d.createElementNS(LWString(), LWString(u"r"));
             d.appendChild(r);
             r.appendChild(d.getFirstChild());
             return u8(d.getXml());
         },
         "LDOMException Code=80004005"},
        {"XML declaration moved behind the root element",
         [&] {
             // Appending the declaration again would move it behind r, so this is expected to fail
             // as well.
             LDOMDocument d(false, true);
             d.appendChild(d.createElementNS(LWString(), LWString(u"r")));
             d.appendChild(d.getFirstChild());
             return u8(d.getXml());
         },
         "LDOMException Code=80004005"},
        {"XML declaration put back first",
         [&] {
             LDOMDocument d(false, true);
             LDOMElement r = d.createElementNS(LWString(), LWString(u"r"));
             d.appendChild(r);
             LDOMNode declaration = d.getFirstChild();
             // Removing the declaration and inserting it before r again is accepted, and the
             // reload still finds r as the root element.
             d.removeChild(declaration);
             d.insertBefore(declaration, r);
             LDOMDocument back;
             back.loadXML(d.getXml());
             return u8(back.selectSingleNode(LWString(u"/*")).getNodeName());
         },
         "r"},
        {"attribute in a namespace removed, its element's declaration dropped in a move, set again",
         [&] {
             LDOMDocument d(false, false);
             // Both top and r declare p; after removal, a is expected to keep the name p:k while
             // detached.
             d.loadXML(LWString(u"<top xmlns:p='urn:p'><r xmlns:p='urn:p' p:k='1'/><s/></top>"));
             LDOMElement r = d.selectSingleNode(LWString(u"/top/r"));
             LDOMAttribute a = r.getAttributes().getNamedItem(LWString(u"p:k"));
             r.removeAttributeNode(a);
             d.selectSingleNode(LWString(u"/top")).appendChild(r);  // r's declaration is redundant there
             // Creates 100 unattached elements in urn:q between detaching a and setting it again.
             // The row expects a to keep the name p:k afterwards.
             for (int i = 0; i < 100; ++i)
                 d.createElementNS(LWString(u"urn:q"), LWString(u"q:x"));
             LDOMElement s = d.selectSingleNode(LWString(u"/top/s"));
             // s has no declaration of its own. The reload finds p:k under s, so the serialised
             // text binds p for s, whether from top's declaration or a new one.
             s.setAttributeNode(a);
             LDOMDocument back;
             back.loadXML(d.getXml());
             back.setProperty(LDOMProperty_SelectionNamespaces, LWString(u"xmlns:p='urn:p'"));
             return u8(a.getNodeName()) + "|" + std::to_string(back.selectNodes(LWString(u"/top/s/@p:k")).getLength());
         },
         "p:k|1"},
        {"attribute in a namespace set on an element outside the declaration",
         [&] {
             LDOMDocument d(false, false);
             // Here only r declares p, and s lies outside that declaration. The reload still finds
             // one p:k in urn:p, so serialisation must declare p for s itself.
             d.loadXML(LWString(u"<top><r xmlns:p='urn:p' p:k='1'/><s/></top>"));
             LDOMElement r = d.selectSingleNode(LWString(u"/top/r"));
             LDOMAttribute a = r.getAttributes().getNamedItem(LWString(u"p:k"));
             r.removeAttributeNode(a);
             LDOMElement(d.selectSingleNode(LWString(u"/top/s"))).setAttributeNode(a);
             LDOMDocument back;
             back.loadXML(d.getXml());
             back.setProperty(LDOMProperty_SelectionNamespaces, LWString(u"xmlns:p='urn:p'"));
             return std::to_string(back.selectNodes(LWString(u"/top/s/@p:k")).getLength());
         },
         "1"},
        {"copy of an attribute in a namespace",
         [&] {
             LDOMDocument d(false, false);
             d.loadXML(LWString(u"<r xmlns:p='urn:p' p:k='1'/>"));
             // Needed so /r/@p:k resolves; without it p is not bound for XPath.
             d.setProperty(LDOMProperty_SelectionNamespaces, LWString(u"xmlns:p='urn:p'"));
             LDOMNode copy = d.selectSingleNode(LWString(u"/r/@p:k")).cloneNode(true);
             LDOMElement s = d.createElementNS(LWString(), LWString(u"s"));
             // s is never attached, yet its getXml carries xmlns:p. The copy therefore keeps its
             // namespace, and the serialiser declares it on s.
             s.setAttributeNode(LDOMAttribute(copy));
             return u8(copy.getNodeName()) + "|" + u8(s.getXml());
         },
         "p:k|<s xmlns:p=\"urn:p\" p:k=\"1\"/>"},
        {"replacing an attribute returns the old one",
         [&] {
             LDOMDocument d(false, false);
             LDOMElement r = d.createElementNS(LWString(), LWString(u"r"));
             LDOMAttribute a1 = d.createAttribute(LWString(u"k"));
             a1.setValue(LWString(u"1"));
             // The first setAttributeNode has nothing to replace and returns a null attribute. The
             // second returns a1, still holding "1", while r shows only k="2".
             std::string first = r.setAttributeNode(a1).isNull() ? "empty" : "some";
             LDOMAttribute a2 = d.createAttribute(LWString(u"k"));
             a2.setValue(LWString(u"2"));
             LDOMAttribute old = r.setAttributeNode(a2);
             return first + "|" + u8(old.getNodeValue()) + "|" + u8(r.getXml());
         },
         "empty|1|<r k=\"2\"/>"},
    });
}

// Lists and maps: indexes at the 32-bit widths, empty results, selections
// that select nothing or no nodes, and names with a prefix.
TEST(EdgesTest, ListsAndMapsAtTheirEdges)
{
    LDOMDocument d(false, false);
    // Root x:r has three children: x:i, an unprefixed i, and an x:i holding one more x:i. That
    // makes five elements, three of them named x:i.
    d.loadXML(LWString(u"<x:r xmlns:x=\"urn:x\" a=\"1\"><x:i/><i/><x:i><x:i/></x:i></x:r>"));
    LDOMElement root = d.selectSingleNode(LWString(u"/*"));
    // Taken once and only read by the rows, so their order does not affect it.
    LDOMNodeList kids = root.getChildNodes();
    // "nothing" matches no child and gives a non-null list of length 0. The default-constructed
    // lists below instead fail with ComError 80004003 on any use.
    LDOMNodeList none = root.selectNodes(LWString(u"nothing"));
    auto itemName = [](const LDOMNodeList& l, int32_t i) {
        LDOMNode n = l.item(i);
        // Indexes at or past the length, negative ones and INT32_MIN are all expected to yield a
        // null node, not an exception.
        return n.isNull() ? std::string("empty") : u8(n.getNodeName());
    };
    // count(*) yields a number, not nodes, so selectNodes fails with 80004005, as do "/r[" and "".
    // "x:i" fails because no selection namespace binds x. getElementsByTagName with "x:i" finds 3
    // even with urn:other, so the row expects matching by the prefixed name. "*" counts all 5, and
    // "" counts none.
    runRows({
        {"live list length", [&] { return std::to_string(kids.getLength()); }, "3"},
        {"item 0", [&] { return itemName(kids, 0); }, "x:i"},
        {"item at the length", [&] { return itemName(kids, 3); }, "empty"},
        {"item -1", [&] { return itemName(kids, -1); }, "empty"},
        {"item -2^31", [&] { return itemName(kids, INT32_MIN); }, "empty"},
        {"item 2^31-1", [&] { return itemName(kids, INT32_MAX); }, "empty"},
        {"item 32,768 and 65,536", [&] { return itemName(kids, 32768) + itemName(kids, 65536); }, "emptyempty"},
        {"selection of nothing", [&] { return std::to_string(none.getLength()) + itemName(none, 0); }, "0empty"},
        {"selection of no nodes", [&] { return std::to_string(root.selectNodes(LWString(u"count(*)")).getLength()); }, "LDOMException Code=80004005"},
        {"broken selection", [&] { return std::to_string(root.selectNodes(LWString(u"/r[")).getLength()); }, "LDOMException Code=80004005"},
        {"empty selection text", [&] { return std::to_string(root.selectNodes(LWString(u"")).getLength()); }, "LDOMException Code=80004005"},
        {"undeclared prefix", [&] { return std::to_string(root.selectNodes(LWString(u"x:i")).getLength()); }, "LDOMException Code=80004005"},
        {"tag name with prefix, nested and repeated", [&] { return std::to_string(d.getElementsByTagName(LWString(u"urn:other"), LWString(u"x:i")).getLength()); }, "3"},
        {"tag name without prefix", [&] { return std::to_string(d.getElementsByTagName(LWString(), LWString(u"i")).getLength()); }, "1"},
        {"every tag", [&] { return std::to_string(d.getElementsByTagName(LWString(), LWString(u"*")).getLength()); }, "5"},
        {"empty tag name", [&] { return std::to_string(d.getElementsByTagName(LWString(), LWString(u"")).getLength()); }, "0"},
        {"attribute by name", [&] { return u8(root.getAttributes().getNamedItem(LWString(u"a")).getNodeValue()); }, "1"},
        {"absent attribute", [&] { return root.getAttributes().getNamedItem(LWString(u"b")).isNull() ? std::string("empty") : "some"; }, "empty"},
        {"attribute of empty name", [&] { return root.getAttributes().getNamedItem(LWString(u"")).isNull() ? std::string("empty") : "some"; }, "empty"},
        {"attribute of null name", [&] { return root.getAttributes().getNamedItem(LWString()).isNull() ? std::string("empty") : "some"; }, "empty"},
        {"map of a text node", [&] { return std::string(d.createTextNode(LWString(u"t")).getAttributes().isNull() ? "empty" : "some"); }, "empty"},
        {"empty map searched", [&] { return u8(LDOMNamedNodeMap().getNamedItem(LWString(u"a")).getNodeName()); }, "ComError 80004003"},
        {"empty list length", [&] { return std::to_string(LDOMNodeList().getLength()); }, "ComError 80004003"},
        {"empty list item", [&] { return itemName(LDOMNodeList(), 0); }, "ComError 80004003"},
        {"stylesheet facade first child of a leaf",
         [&] { return XsltDomNode(LDOMNode(d.createTextNode(LWString(u"t")))).getFirstChild().isNull() ? std::string("empty") : "some"; }, "empty"},
    });
}

// GUID texts and whole-stream readers at 0, odd and 16-bit sizes.
TEST(EdgesTest, GuidTextAndStreamReadersAtTheirEdges)
{
    // Writes the bytes, reads them as UTF-16, then reads one more byte. The rows expect "1start",
    // so the reader leaves the position at the first byte.
    auto wideOf = [](const std::string& bytes) {
        LMemoryStream s;
        s.write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        // Only whole byte pairs count: 7 bytes give 3 units, 65,535 give 32,767, and the four-byte
        // pair gives 2.
        LWString w = LStream_ReadAllWideText(s);
        char first = 0;
        uint32_t again = s.read(&first, 1);
        // Empty input has no bytes[0], so "-" replaces the position check.
        return std::string(w.isNull() ? "null" : "text") + "|" + std::to_string(w.length()) + "|" +
               (bytes.empty() ? "-" : std::to_string(again) + (first == bytes[0] ? "start" : "moved"));
    };
    // Records the size, whether a NUL follows the last byte (a[size]), and the text itself. The
    // (pointer, size) constructor keeps inner NUL bytes.
    auto consumer = [](void* ctx, std::unique_ptr<char[]>& a, uint32_t size) -> int32_t {
        auto* seen = static_cast<std::string*>(ctx);
        *seen = std::to_string(size) + "|" + (a[size] == '\0' ? "ends" : "open") + "|" + std::string(a.get(), size);
        // Returns the size it was given, which the rows see as readStreamText's result.
        return static_cast<int32_t>(size);
    };
    auto streamText = [&](const std::string& bytes, bool handOver) {
        LMemoryStream s;
        s.write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        std::string seen;
        int32_t r = MSXMLDOM::readStreamText(&s, &seen, consumer, handOver);
        // Long results are cut to 12 bytes: "65536|ends|" is 11, plus one 's', so the row expects
        // "65536|65536|ends|s".
        return std::to_string(r) + "|" + (seen.size() > 40 ? seen.substr(0, 12) : seen);
    };
    // Four bytes, so the reader reports two 16-bit units, not one character.
    std::string bmp("\x3D\xD8\x00\xDE", 4);  // U+1F600 as a surrogate pair
    // The inner-NUL row's expected value is "3|3|ends|a\0b", 12 bytes, built with that length.
    // With no stream the consumer still runs with size 0. With no consumer the result is 0 and
    // both bytes remain readable. Uniqueness is counted after sort and unique, so 100 means no
    // GUID repeated.
    runRows({
        {"GUID: 32 upper-case hexadecimal digits",
         [] { std::string g = u8(P3142_MakeGuidString()); return std::to_string(g.size()) + (g.find_first_not_of("0123456789ABCDEF") == std::string::npos ? "hex" : "other"); },
         "32hex"},
        {"GUIDs differ over 100 calls",
         [] { std::vector<std::string> s; for (int i = 0; i < 100; ++i) s.push_back(u8(P3142_MakeGuidString())); std::sort(s.begin(), s.end()); return std::to_string(std::unique(s.begin(), s.end()) - s.begin()); },
         "100"},
        {"wide text of 0 bytes", [&] { return wideOf(""); }, "text|0|-"},
        {"wide text of 1 byte", [&] { return wideOf("a"); }, "text|0|1start"},
        {"wide text of 7 bytes", [&] { return wideOf(std::string("a\0b\0c\0d", 7)); }, "text|3|1start"},
        {"wide text of a surrogate pair", [&] { return wideOf(bmp); }, "text|2|1start"},
        {"wide text of 65,535 bytes", [&] { return wideOf(std::string(65535, 'w')); }, "text|32767|1start"},
        {"wide text of 65,536 bytes", [&] { return wideOf(std::string(65536, 'w')); }, "text|32768|1start"},
        {"stream text of nothing", [&] { return streamText("", true); }, "0|0|ends|"},
        {"stream text with zero bytes inside", [&] { return streamText(std::string("a\0b", 3), false); }, std::string("3|3|ends|a\0b", 12)},
        {"stream text of 65,536 bytes", [&] { return streamText(std::string(65536, 's'), true); }, "65536|65536|ends|s"},
        {"no stream", [&] { std::string seen; int32_t r = MSXMLDOM::readStreamText(nullptr, &seen, consumer, false); return std::to_string(r) + "|" + seen; }, "0|0|ends|"},
        {"no consumer leaves the stream unread",
         [&] { LMemoryStream s; s.write("ab", 2); int32_t r = MSXMLDOM::readStreamText(&s, nullptr, nullptr, true); char c[3] = ""; return std::to_string(r) + "|" + std::to_string(s.read(c, 2)) + c; },
         "0|2ab"},
    });
}

// Documents: the declaration, properties at and beside their one number,
// loads of files that are missing, empty, directories or odd names, and the
// generation-metadata elements with odd texts.
TEST(EdgesTest, DocumentsAtTheirEdges)
{
    // One directory holds every file the rows load; the odd-named, Latin-1, empty and broken files
    // are written before the table.
    ScratchDir dir;
    const LWString tsml(u"urn:test:tsml");
    // The path is converted from UTF-8, so a non-ASCII name reaches load unchanged. The result is
    // the root's name, or an exception.
    auto load = [](const std::string& path) {
        LDOMDocument d;
        d.load(LWString::fromUtf8(path.c_str()));
        return u8(d.selectSingleNode(LWString(u"/*")).getNodeName());
    };
    // Sorts an LDOMException by whether its message has the "Code=" failure-text form. Other
    // exception types pass through to outcome, and every bad-load row expects a free-form
    // "reason".
    auto reason = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const LDOMException& e) {
            std::string m = e.message() ? e.message() : "";
            return m.rfind("Code=", 0) == 0 ? std::string("failure text") : std::string("reason");
        }
        return std::string("loaded");
    };
    // Puts the created element under a tsml:r root, reloads, and reports its qualified name and
    // its first child's value. An empty text leaves no child, so that case reads as "(none)".
    auto element = [&](const LWString& local, const LWString& text) {
        LDOMDocument d(false, true);
        LDOMElement r = d.createElementNS(tsml, LWString(u"tsml:r"));
        d.appendChild(r);
        r.appendChild(P3142_CreateTsmlElement(d, tsml, local, text));
        LDOMDocument back;
        back.loadXML(d.getXml());
        back.setProperty(LDOMProperty_SelectionNamespaces, LWString(u"xmlns:t='urn:test:tsml'"));
        LDOMNode n = back.selectSingleNode(LWString(u"/t:r/*"));
        LDOMNode t = n.getFirstChild();
        return u8(n.getNodeName()) + "|" + (t.isNull() ? std::string("(none)") : u8(t.getNodeValue()));
    };
    // Reads the name attribute and the text separately, so quotes, markup and LF in the name must
    // survive as an attribute value.
    auto option = [&](const LWString& name, const LWString& text) {
        LDOMDocument d(false, true);
        LDOMElement r = d.createElementNS(tsml, LWString(u"tsml:r"));
        d.appendChild(r);
        r.appendChild(P3142_AddTsmlOption(d, tsml, name, text));
        LDOMDocument back;
        back.loadXML(d.getXml());
        back.setProperty(LDOMProperty_SelectionNamespaces, LWString(u"xmlns:t='urn:test:tsml'"));
        return u8(back.selectSingleNode(LWString(u"/t:r/t:option/@name")).getNodeValue()) + "|" +
               u8(back.selectSingleNode(LWString(u"/t:r/t:option/text()")).getNodeValue());
    };
    // Binds q to urn:p, then sets number with a z binding. If number is the selection-namespaces
    // property, z replaces q and "/q:r" fails with 80004005, as the "property 1" row expects.
    // Other numbers throw "Invalid property name" and leave q in place.
    auto property = [&](int number) {
        LDOMDocument d(false, false);
        d.loadXML(LWString(u"<p:r xmlns:p='urn:p'/>"));
        d.setProperty(LDOMProperty_SelectionNamespaces, LWString(u"xmlns:q='urn:p'"));
        std::string thrown;
        try {
            d.setProperty(number, LWString(u"xmlns:z='urn:z'"));
        } catch (const LDOMException& e) {
            thrown = e.message();
        }
        return thrown + "|" + (d.selectSingleNode(LWString(u"/q:r")).isNull() ? "lost" : "kept");
    };
    // The name holds a blank, "%20", "#", "?" and a non-ASCII letter. Loading it as "odd" shows
    // the path is taken as a file name, not decoded as a URL.
    const std::string odd = dir.write("a b%20#?\xC3\xA9.xml", "<odd/>");
    // The byte 0xE9 before "<" is not valid UTF-8. Reading back é as C3 A9 shows the declared
    // ISO-8859-1 encoding was honoured.
    const std::string iso = dir.write("latin.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE9</r>");
    dir.write("empty.xml", "");
    dir.write("broken.xml", "<r><a></r>");
    // A document without declaration has no children; with one, its first child is named "xml". A
    // second loadXML replaces the first document. "xmlns:a=urn" lacks quotes, so it fails with
    // 80004005. A vertical tab in TSML text fails with 80070057. "a b" and "" are not names, so
    // creation fails with ComError 80004005.
    runRows({
        {"with declaration", [] { LDOMDocument d(false, true); return u8(d.getXml()); }, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"},
        {"without declaration", [] { LDOMDocument d(false, false); return std::to_string(d.getChildNodes().getLength()); }, "0"},
        {"free-threaded with declaration", [] { LDOMDocument d(true, true); return u8(d.getFirstChild().getNodeName()); }, "xml"},
        {"load creates the document", [&] { return load(odd); }, "odd"},
        {"load of an encoding the declaration names", [&] { LDOMDocument d; d.load(LWString::fromUtf8(iso.c_str())); return u8(d.selectSingleNode(LWString(u"/r/text()")).getNodeValue()); }, "\xC3\xA9"},
        {"missing file", [&] { return reason([&] { load(dir.file("none.xml")); }); }, "reason"},
        {"empty file", [&] { return reason([&] { load(dir.file("empty.xml")); }); }, "reason"},
        {"not well-formed file", [&] { return reason([&] { load(dir.file("broken.xml")); }); }, "reason"},
        {"a directory", [&] { return reason([&] { load(dir.path()); }); }, "reason"},
        {"empty path", [&] { return reason([&] { load(""); }); }, "reason"},
        {"a FIFO", [&] { std::string f = dir.file("fifo.xml"); ::mkfifo(f.c_str(), 0600); return reason([&] { load(f); }); }, "reason"},
        {"a link to itself", [&] { std::string f = dir.file("loop.xml"); ::symlink(f.c_str(), f.c_str()); return reason([&] { load(f); }); }, "reason"},
        {"empty text", [&] { return reason([] { LDOMDocument d; d.loadXML(LWString(u"")); }); }, "reason"},
        {"text loaded twice replaces", [] { LDOMDocument d; d.loadXML(LWString(u"<a/>")); d.loadXML(LWString(u"<b/>")); return u8(d.getXml()); }, "<b/>\n"},
        {"property 1 twice, the last holds", [&] { return property(1); }, "LDOMException Code=80004005"},
        {"property 0", [&] { return property(0); }, "Invalid property name|kept"},
        {"property 2", [&] { return property(2); }, "Invalid property name|kept"},
        {"property -1", [&] { return property(-1); }, "Invalid property name|kept"},
        {"property 2^31-1", [&] { return property(INT_MAX); }, "Invalid property name|kept"},
        {"property -2^31", [&] { return property(INT_MIN); }, "Invalid property name|kept"},
        {"namespaces that are no declarations",
         [] { LDOMDocument d(false, false); try { d.setProperty(LDOMProperty_SelectionNamespaces, LWString(u"xmlns:a=urn")); } catch (const LDOMException& e) { return std::string(e.message()).substr(0, 13); } return std::string("set"); },
         "Code=80004005"},
        {"TSML element with markup and ]]>", [&] { return element(LWString(u"title"), LWString(u"{wd:x()} <&> \"q\" ]]>")); }, "tsml:title|{wd:x()} <&> \"q\" ]]>"},
        {"TSML element with non-ASCII", [&] { return element(LWString(u"t"), LWString(u"\u00C4\u00DF\u4E2D")); }, "tsml:t|\xC3\x84\xC3\x9F\xE4\xB8\xAD"},
        {"TSML element with an empty text", [&] { return element(LWString(u"t"), LWString(u"")); }, "tsml:t|(none)"},
        {"TSML element with a control character", [&] { return element(LWString(u"t"), LWString(u"a\x0B")); }, "LDOMException Code=80070057"},
        {"TSML element with a local name that is none", [&] { return element(LWString(u"a b"), LWString(u"x")); }, "ComError 80004005"},
        {"TSML element with an empty local name", [&] { return element(LWString(u""), LWString(u"x")); }, "ComError 80004005"},
        {"TSML option with quotes and markup in its name", [&] { return option(LWString(u"n\"a'm<e&"), LWString(u"v")); }, "n\"a'm<e&|v"},
        {"TSML option with LF in its name", [&] { return option(LWString(u"a\nb"), LWString(u"x\ny")); }, "a\nb|x\ny"},
    });
}

// The failure text at its 1,024-byte buffer and the meanings at the edges
// of the IDispatch range.
TEST(EdgesTest, ComFailureTextAtItsEdges)
{
    // "Code=80004005\nCode meaning=Operation failed\nSource=s\nDescription=" is
    // 65 bytes; with the closing line feed, a description of 957 bytes fills
    // the 1,023 that the buffer holds.
    auto text = [](uint32_t code, const char* source, const std::string& description) {
        // The text is cut at 1,023 bytes, so the size rows never exceed that.
        return std::string(comErrorText(ComError(code, source, description.c_str())).c_str());
    };
    // The head is followed by at most 958 bytes. Cuts keep whole characters: 1,000 accent bytes
    // keep 479 pairs (958 bytes), and with a leading "x" 478 pairs fit (957 bytes). Three-byte
    // characters keep 319 (957 bytes), and four-byte ones keep 239 (956 bytes). 958 'd's fill the
    // room exactly, leaving no space for the closing line feed, so that text ends in 'd'.
    const std::string head = "Code=80004005\nCode meaning=Operation failed\nSource=s\nDescription=";
    // IDispatch numbers are the low word minus 0x200: 0x80040201 is #1, and 0x8004FFFF is 65,535 -
    // 512 = #65023. 0x80050000 falls outside. A one-byte buffer holds only the NUL, and a
    // zero-byte buffer is left untouched.
    runRows({
        {"code 0", [] { return std::string(ComError(0).meaning()); }, "Unknown error 0x0"},
        {"first IDispatch code", [] { return std::string(ComError(0x80040201u).meaning()); }, "IDispatch error #1"},
        {"last IDispatch code", [] { return std::string(ComError(0x8004FFFFu).meaning()); }, "IDispatch error #65023"},
        {"one past the IDispatch codes", [] { return std::string(ComError(0x80050000u).meaning()); }, "Unknown error 0x80050000"},
        {"2^31", [] { return std::string(ComError(0x80000000u).meaning()); }, "Unknown error 0x80000000"},
        {"all bits", [] { return std::string(ComError(0xFFFFFFFFu).meaning()); }, "Unknown error 0xFFFFFFFF"},
        {"the meaning is kept", [] { ComError e(0x80040203u); const char* a = e.meaning(); return std::string(a == e.meaning() ? "kept " : "again ") + a; }, "kept IDispatch error #3"},
        {"format directives printed as they are", [&] { return text(lcom::E_FAIL_, "%s%n", "%d"); }, "Code=80004005\nCode meaning=Operation failed\nSource=%s%n\nDescription=%d\n"},
        {"a description that just fits", [&] { return std::to_string(text(lcom::E_FAIL_, "s", std::string(957, 'd')).size()); }, "1023"},
        {"one past it is cut", [&] { std::string t = text(lcom::E_FAIL_, "s", std::string(958, 'd')); return std::to_string(t.size()) + (t.back() == 'd' ? "d" : "?"); }, "1023d"},
        {"a cut after a whole character", [&] { return text(lcom::E_FAIL_, "s", accents(500)); }, head + accents(479)},
        {"a cut keeps whole UTF-8 characters", [&] { return text(lcom::E_FAIL_, "s", "x" + accents(500)); }, head + "x" + accents(478)},
        {"a cut inside a three-byte character", [&] { std::string e; for (int i = 0; i < 400; ++i) e += "\xE2\x82\xAC"; std::string w; for (int i = 0; i < 319; ++i) w += "\xE2\x82\xAC"; return text(lcom::E_FAIL_, "s", e) == head + w ? "whole" : "broken"; }, "whole"},
        {"a cut inside a four-byte character", [&] { std::string e; for (int i = 0; i < 300; ++i) e += "\xF0\x9F\x98\x80"; std::string w; for (int i = 0; i < 239; ++i) w += "\xF0\x9F\x98\x80"; return text(lcom::E_FAIL_, "s", e) == head + w ? "whole" : "broken"; }, "whole"},
        {"a buffer of one byte", [] { char b[1] = {'z'}; return std::string(formatComErrorText(ComError(lcom::E_FAIL_), b, 1)); }, ""},
        {"a buffer of no bytes", [] { char b[2] = {'z', 0}; return std::string(formatComErrorText(ComError(lcom::E_FAIL_), b, 0)); }, "z"},
    });
}
