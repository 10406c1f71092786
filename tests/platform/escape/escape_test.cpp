// The escaping routines, one table of hostile values for each place: the
// expected text worked by hand from the place's rules, and for the C
// literal, the comments and the markup, the place's own reader (gcc and
// xmllint) taking every row back as the value it was given.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/escape/escape.h"
#include "support/commands.h"
#include "support/files.h"
#include "support/scratch.h"

namespace {

using testsupport::runCommand;
using testsupport::shellQuote;
using testsupport::writeFile;

struct Row {
    std::string text;
    std::string expected;
};

// The hostile values every table holds at least once.
const char* const kTrigraph = "?\?/";

TEST(Escape, CComment)
{
    const Row rows[] = {
        {"Ord*/er", "Ord* /er"},
        {"/*", "/ *"},
        {"*/*", "* / *"},
        {"a\r\nb", "a  b"},
        {std::string("x\0y", 3), "x y"},
        {"tab\tDEL\x7F", "tab DEL "},
        {"\"'\\?\?/%s%n&<]]>{", "\"'\\?\?/%s%n&<]]>{"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"", ""},
        {" lead and trail ", " lead and trail "},
    };
    std::string program;
    for (const Row& row : rows) {
        EXPECT_EQ(esc::CComment(row.text), row.expected) << row.text;
        program += "/* " + esc::CComment(row.text) + " */\nint v" + std::to_string(program.size()) + ";\n";
    }
    // every comment closes where the writer closes it, and opens none
    testsupport::ScratchDir dir("escape-test");
    writeFile(dir / "c.c", program);
    const auto r = runCommand("gcc -std=c99 -Wall -Werror -c -o /dev/null " + shellQuote((dir / "c.c").string()),
                              testsupport::Errors::WithOutput);
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST(Escape, LineComment)
{
    const Row rows[] = {
        {"ends in a backslash\\", "ends in a backslash\\."},
        {"ends in a trigraph?\?/", "ends in a trigraph?\?/."},
        {"backslash then blanks\\  ", "backslash then blanks\\.  "},
        {"a\nb\rc\x01", "a b c "},
        {"next\xC2\x85line\xE2\x80\xA8sep\xE2\x80\xA9", "next  line   sep   "},
        {"a \\ in the middle", "a \\ in the middle"},
        {"*/ and /*", "*/ and /*"},
    };
    std::string program;
    for (const Row& row : rows) {
        EXPECT_EQ(esc::LineComment(row.text), row.expected) << row.text;
        program += "// " + esc::LineComment(row.text) + " \nint v" + std::to_string(program.size()) + ";\n";
    }
    testsupport::ScratchDir dir("escape-test");
    writeFile(dir / "c.c", program);
    const auto r = runCommand("gcc -std=c99 -Wall -Werror -c -o /dev/null " + shellQuote((dir / "c.c").string()),
                              testsupport::Errors::WithOutput);
    EXPECT_EQ(r.status, 0) << r.out;
}

// Each literal, compiled and run, holds the text byte for byte.
TEST(Escape, CString)
{
    const Row rows[] = {
        {"a\"b", "a\\x22\"\"b"},
        {"\\", "\\x5C\"\""},
        {kTrigraph, "\\x3F\"\"\\x3F\"\"/"},
        {"it's", "it\\x27\"\"s"},
        {"\x01" "A", "\\x01\"\"A"},
        {"line\r\nend", "line\\x0D\"\"\\x0A\"\"end"},
        {"tab\t", "tab\\x09\"\""},
        {"DEL\x7F", "DEL\\x7F\"\""},
        {"%s%n", "%s%n"},
        {"*/ /* & &amp; < ]]> {", "*/ /* & &amp; < ]]> {"},
        {"1,5", "1,5"},
        {"caf\xC3\xA9 \xE9", "caf\xC3\xA9 \xE9"},
        {"", ""},
        {"  blanks  ", "  blanks  "},
    };
    std::string program = "#include <string.h>\nint main(void)\n{\n    int bad = 0;\n";
    int n = 0;
    for (const Row& row : rows) {
        EXPECT_EQ(esc::CString(row.text), row.expected) << row.text;
        std::string bytes;
        for (const char c : row.text)
            bytes += std::to_string(static_cast<unsigned char>(c)) + ",";
        program += "    { static const char v[] = \"" + esc::CString(row.text) + "\"; static const unsigned char e[] = {" +
                   bytes + "0}; if (sizeof v != sizeof e || memcmp(v, e, sizeof e) != 0) bad |= 1 << " +
                   std::to_string(n++) + "; }\n";
    }
    program += "    return bad;\n}\n";
    testsupport::ScratchDir dir("escape-test");
    writeFile(dir / "c.c", program);
    const std::string exe = (dir / "c").string();
    const auto r = runCommand("gcc -std=c99 -Wall -Werror -o " + shellQuote(exe) + " " +
                                  shellQuote((dir / "c.c").string()) + " && " + shellQuote(exe),
                              testsupport::Errors::WithOutput);
    EXPECT_EQ(r.status, 0) << r.out << program;
}

TEST(Escape, CSharpString)
{
    const Row rows[] = {
        {"a\"b\\c", "a\\\"b\\\\c"},
        {"\r\n\t", "\\r\\n\\t"},
        {std::string("\0", 1), "\\0"},
        {"x\xC2\x85y\xE2\x80\xA8z\xE2\x80\xA9", "x\\u0085y\\u2028z\\u2029"},
        {"\xC2\xA9 \xE2\x80\x99 kept", "\xC2\xA9 \xE2\x80\x99 kept"},
        {"'?{}%s", "'?{}%s"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(esc::CSharpString(row.text), row.expected) << row.text;
}

TEST(Escape, Identifiers)
{
    const char national[3] = {'#', '@', '$'};
    const Row rows[] = {
        {"Order-Proxy", "Order_Proxy"},
        {"#A@B$C", "hAaBdC"},
        {"-lead", "Xlead"},
        {"_lead", "Xlead"},
        {"9lives", "9lives"},
        {"stops here", "stops"},
        {"caf\xC3\xA9", "caf__"},
        {"", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(esc::CIdentifier(row.text, row.text.size(), national), row.expected) << row.text;
    EXPECT_EQ(esc::CIdentifier("abcdef", 3, nullptr), "abc");
    EXPECT_TRUE(esc::IsCSharpKeyword("class"));
    EXPECT_FALSE(esc::IsCSharpKeyword("Class"));
    const struct {
        long long number;
        const char* part;
    } numbers[] = {{5, "5"}, {-5, "N5"}, {0, "0"}, {-2147483648LL, "N2147483648"},
                   {-9223372036854775807LL - 1, "N9223372036854775808"}};
    for (const auto& n : numbers)
        EXPECT_EQ(esc::NumberPart(n.number), n.part) << n.number;

    // two names, one identifier; the same name twice is no collision
    esc::IdentifierSpace space;
    EXPECT_FALSE(space.Claim("Order_Proxy", "Order-Proxy"));
    EXPECT_FALSE(space.Claim("Order_Proxy", "Order-Proxy"));
    EXPECT_EQ(space.Claim("Order_Proxy", "Order_Proxy"), std::optional<std::string>("Order-Proxy"));
    EXPECT_FALSE(space.Claim("order_proxy", "order_proxy"));
    // one name given to two things: the second is refused, the first thing
    // may claim again
    EXPECT_FALSE(space.Claim("X_PDR_Order", "Order", "record 3"));
    EXPECT_FALSE(space.Claim("X_PDR_Order", "Order", "record 3"));
    EXPECT_EQ(space.Claim("X_PDR_Order", "Order", "record 20"), std::optional<std::string>("Order"));
}

TEST(Escape, RcString)
{
    const Row rows[] = {
        {"say \"hi\"", "say \"\"hi\"\""},
        {"C:\\dir\\", "C:\\\\dir\\\\"},
        {"a\r\nb\tc", "a\\r\\nb\\tc"},
        {"\x01\x1F\x7F", "\\001\\037\\177"},
        {"What?\?/ ??? a?b", "What?\\077/ ?\\077\\077 a?b"},
        {"%s%n&<]]>{*/", "%s%n&<]]>{*/"},
        {"\xE9", "\xE9"},
        {std::string(500, '"'), std::string(1000, '"')},
    };
    for (const Row& row : rows)
        EXPECT_EQ(esc::RcString(row.text), row.expected) << row.text.substr(0, 20);
}

// Delimited identifiers, each read back by SQLite as the name given: a
// table of a column of that name is made and the column selected through
// the identifier, with double-quoted strings refused (an identifier the
// database did not read as the column would be an error, not a text).
TEST(Escape, SqlIdentifier)
{
    const Row rows[] = {
        {"CUST\"NO", "\"CUST\"\"NO\""},
        {"\"", "\"\"\"\""},
        {"\"\"x\"", "\"\"\"\"\"x\"\"\""},
        {"O'Brien", "\"O'Brien\""},
        {"a b\tc", "\"a b\tc\""},
        {"--x/*y*/;", "\"--x/*y*/;\""},
        {"CUSTNO", "\"CUSTNO\""},
        {"caf\xC3\xA9", "\"caf\xC3\xA9\""},
        {std::string(128, 'W'), "\"" + std::string(128, 'W') + "\""},
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    int n = 0;
    for (const Row& row : rows) {
        const std::optional<std::string> quoted = esc::SqlIdentifier(row.text);
        ASSERT_TRUE(quoted) << row.text;
        EXPECT_EQ(*quoted, row.expected) << row.text;
        const std::string table = "t" + std::to_string(n++);
        ASSERT_EQ(sqlite3_exec(db, ("CREATE TABLE " + table + " (" + *quoted + ")").c_str(), nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << *quoted;
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, ("SELECT " + *quoted + " FROM " + table).c_str(), -1, &st, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        EXPECT_EQ(std::string(sqlite3_column_name(st, 0)), row.text);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    // no database takes an empty name or a NUL between the quotes
    EXPECT_FALSE(esc::SqlIdentifier(""));
    EXPECT_FALSE(esc::SqlIdentifier(std::string("a\0b", 3)));
}

// Text and attribute rows, each read back by xmllint as the value given.
TEST(Escape, Markup)
{
    const struct {
        std::string text, xmlAttribute, html, htmlValue;
    } rows[] = {
        {"a&b", "a&amp;b", "a&amp;b", "a&amp;b"},
        {"&amp;", "&amp;amp;", "&amp;", "&amp;amp;"},
        {"<]]>", "&lt;]]&gt;", "&lt;]]&gt;", "&lt;]]&gt;"},
        {"\"'", "&quot;&apos;", "&quot;&apos;", "&quot;&apos;"},
        {"{x}", "{x}", "{x}", "{x}"},
        {"a\tb\nc\rd", "a&#9;b&#10;c&#13;d", "a\tb\nc\rd", "a\tb\nc\rd"},
        {"*/%s\\?\?/", "*/%s\\?\?/", "*/%s\\?\?/", "*/%s\\?\?/"},
        {"caf\xC3\xA9", "caf\xC3\xA9", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"", "", "", ""},
    };
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rows>\n";
    for (const auto& row : rows) {
        EXPECT_EQ(esc::XmlAttribute(row.text), row.xmlAttribute) << row.text;
        EXPECT_EQ(esc::Html(row.text), row.html) << row.text;
        EXPECT_EQ(esc::HtmlValue(row.text), row.htmlValue) << row.text;
        EXPECT_EQ(esc::XmlRefused(row.text), std::string::npos) << row.text;
        document += "<r a=\"" + esc::XmlAttribute(row.text) + "\" b='" + esc::XmlAttribute(row.text) + "'>" +
                    esc::Html(row.text) + "</r>\n";
    }
    document += "</rows>\n";
    EXPECT_EQ(esc::XmlRefused("ok\x01"), 2u);
    EXPECT_EQ(esc::XmlRefused(std::string("\0", 1)), 0u);
    EXPECT_EQ(esc::XmlRefused("\x1F"), 0u);
    EXPECT_EQ(esc::XmlRefused("\x7F"), std::string::npos);

    // a cut never falls inside an entity
    bool cut = false;
    EXPECT_EQ(esc::Html("ab\"c", 7, cut), "ab");
    EXPECT_TRUE(cut);
    EXPECT_EQ(esc::Html("ab\"c", 9, cut), "ab&quot;c");
    EXPECT_FALSE(cut);

    // xmllint reads every attribute and text back as the value it was
    testsupport::ScratchDir dir("escape-test");
    writeFile(dir / "d.xml", document);
    const auto r = runCommand("xmllint --noout " + shellQuote((dir / "d.xml").string()), testsupport::Errors::WithOutput);
    EXPECT_EQ(r.status, 0) << r.out;
    const auto a = runCommand("xmllint --xpath 'string(/rows/r[1]/@a)' " + shellQuote((dir / "d.xml").string()));
    EXPECT_EQ(a.out, "a&b\n");  // xmllint ends what it prints with a line end
    const auto t = runCommand("xmllint --xpath 'string(/rows/r[6]/@a)' " + shellQuote((dir / "d.xml").string()));
    EXPECT_EQ(t.out, "a\tb\nc\rd\n");
    const auto x = runCommand("xmllint --xpath 'string(/rows/r[3]/@b)' " + shellQuote((dir / "d.xml").string()));
    EXPECT_EQ(x.out, "<]]>\n");
}

TEST(Escape, JsonNumber)
{
    const struct {
        const char* text;
        bool number;
    } rows[] = {
        {"0", true},      {"-0", true},     {"12.50", true},   {"-2147483648", true}, {"1e308", true},
        {"1,5", false},   {" 1", false},    {"1 ", false},     {"+1", false},         {"", false},
        {"01", false},    {".5", false},    {"5.", false},     {"NaN", false},        {"-", false},
        {"1e", false},    {"0x10", false},  {"1.5E-3", true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(esc::IsJsonNumber(std::string_view(row.text)), row.number) << row.text;
        const std::u16string wide(row.text, row.text + std::char_traits<char>::length(row.text));
        EXPECT_EQ(esc::IsJsonNumber(std::u16string_view(wide)), row.number) << row.text;
    }
}

// An XPath literal of each text, worked by hand: apostrophes around it,
// double quotes where it holds an apostrophe, concat() where it holds both;
// and a number as its digits, never in an exponent's form. (The web's
// tests run such calls through xsltproc.)
TEST(Escape, XPath)
{
    const Row literals[] = {
        {"NAME", "'NAME'"},
        {"", "''"},
        {"A'B", "\"A'B\""},
        {"say \"hi\"", "'say \"hi\"'"},
        {"'", "\"'\""},
        {"O'B \"q\" ''x", "concat('O', \"'\", 'B \"q\" ', \"''\", 'x')"},
        {"'\"'", "concat(\"'\", '\"', \"'\")"},
        {"{x}", "'{x}'"},
    };
    for (const Row& row : literals) {
        EXPECT_EQ(esc::XPathLiteral(std::string_view(row.text)), row.expected) << row.text;
        const std::u16string wide(row.text.begin(), row.text.end());
        const std::u16string literal = esc::XPathLiteral(std::u16string_view(wide));
        EXPECT_EQ(std::string(literal.begin(), literal.end()), row.expected) << row.text;
    }
    const struct {
        double number;
        const char* text;
    } numbers[] = {
        {0, "0"},
        {-0.0, "0"},
        {3, "3"},
        {-1, "-1"},
        {2147483647, "2147483647"},
        {2147483648.0, "2147483648"},
        {4294967296.0, "4294967296"},
        {1e15, "1000000000000000"},
        {123456789012345678.0, "123456789012346000"},
        {0.5, "0.5"},
        {12.25, "12.25"},
        {0.1 + 0.2, "0.3"},
        {1e-7, "0.0000001"},
        {-2.5e-3, "-0.0025"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const auto& row : numbers)
        EXPECT_EQ(esc::XPathNumber(row.number), row.text) << row.text;
}

}  // namespace
