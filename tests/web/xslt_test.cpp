// The weblet-design extension object, the inliner's stylesheets and TSML
// document, the inline-weblet function and the working files of the
// temporary generation directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "classlib/base/lstream.h"
#include "platform/dqoosrv/dqoosrv_web.h"
#include "platform/dqoz/dqoz.h"
#include "support/commands.h"
#include "support/scratch.h"
#include "web/tsml/tsml_names.h"
#include "web/web_fixture.h"
#include "web/xslt/weblet_inliner.h"

namespace {

namespace fs = std::filesystem;

// Builds dispatch arguments in the order the list gives them, which is last argument first:
// args({text("odd"), number(1)}) is read as the call row-class(1, 'odd'), as the row-class check
// below shows.
WdDispParams args(std::initializer_list<WdVariant> lastFirst)
{
    return WdDispParams{lastFirst};
}

// Makes a double-valued (R8) variant; the extension object writes such a number as quoted digits,
// so number(3) becomes '3' in the call text.
WdVariant number(double n)
{
    WdVariant v;
    v.vt = WdVariant::R8;
    v.dblVal = n;
    return v;
}

// Loads UTF-16 XML text into a fresh document and returns it by value, ready to be passed to a
// stylesheet or taken apart by node pointers.
LDOMDocument parse(const char16_t* text)
{
    LDOMDocument doc(true, false);
    doc.loadXML(text);
    return doc;
}

TEST(WdExtensions, AnswersTheTextOfTheCall)
{
    WdXsltExtensionsPtr holder(new WdXsltExtensions());
    WdXsltExtensions& ext = *holder.get();
    const char16_t* names[] = {u"Field-Value"};
    int32_t id = 0;
    // Name lookup is exact in case: "Field-Value" is unknown, while the lower-case
    // "column-value-unescaped" resolves to 5010.
    EXPECT_EQ(wd::DISP_E_UNKNOWNNAME_, ext.GetIDsOfNames(IID_NULL_, names, 1, 0, &id));
    names[0] = u"column-value-unescaped";
    EXPECT_EQ(wd::S_OK_, ext.GetIDsOfNames(IID_NULL_, names, 1, 0, &id));
    EXPECT_EQ(5010, id);
    WdVariant result;
    WdDispParams two = args({WdVariant::text(u"b"), WdVariant::text(u"a")});
    // With the property-get flag added, id 8000 answers member-not-found even though two arguments
    // would also be a bad count; the next call, with the method flag alone, reaches the count
    // check.
    EXPECT_EQ(wd::DISP_E_MEMBERNOTFOUND_,
              ext.Invoke(8000, IID_NULL_, 0, wd::DISPATCH_METHOD_ | wd::DISPATCH_PROPERTYGET_, &two, &result, nullptr,
                         nullptr));
    EXPECT_EQ(wd::DISP_E_BADPARAMCOUNT_,
              ext.Invoke(8000, IID_NULL_, 0, wd::DISPATCH_METHOD_, &two, &result, nullptr, nullptr));
    // Id 14000 given one argument reports a missing parameter rather than a bad count, so a short
    // call and an overlong one (8000 with two) get different errors.
    WdDispParams one = args({number(1)});
    EXPECT_EQ(wd::DISP_E_PARAMNOTOPTIONAL_,
              ext.Invoke(14000, IID_NULL_, 0, wd::DISPATCH_METHOD_, &one, &result, nullptr, nullptr));
    // Listed last first, (odd, 1) reads as row-class(1, 'odd'), and the number 1 is written as the
    // literal '1'.
    WdDispParams rowClass = args({WdVariant::text(u"odd"), number(1)});
    ASSERT_EQ(wd::S_OK_, ext.Invoke(14000, IID_NULL_, 0, wd::DISPATCH_METHOD_, &rowClass, &result, nullptr, nullptr));
    EXPECT_EQ("{wd:row-class('1', 'odd')}", result.bstr.toUtf8());
    // A text holding an apostrophe is wrapped in double quotes instead of single ones.
    WdDispParams quoted = args({WdVariant::text(u"it's")});
    ASSERT_EQ(wd::S_OK_, ext.Invoke(8000, IID_NULL_, 0, wd::DISPATCH_METHOD_, &quoted, &result, nullptr, nullptr));
    EXPECT_EQ("{wd:field-value(\"it's\")}", result.bstr.toUtf8());
    // An argument of type Unknown cannot be made into a literal: the call fails with exception
    // code 9000, and the argument-error index, preset to 9 to show it is written, becomes 0, the
    // only argument.
    WdVariant fragment;
    fragment.vt = WdVariant::Unknown;
    WdDispParams bad = args({fragment});
    WdExcepInfo exception;
    uint32_t argumentError = 9;
    EXPECT_EQ(wd::DISP_E_EXCEPTION_,
              ext.Invoke(8000, IID_NULL_, 0, wd::DISPATCH_METHOD_, &bad, &result, &exception, &argumentError));
    EXPECT_EQ(9000, exception.wCode);
    EXPECT_EQ(0u, argumentError);
    // An unknown interface id clears the out pointer; IDispatch and IUnknown both answer the
    // object itself with one more reference, which each Release drops again to the holder's single
    // one.
    void* object = nullptr;
    EXPECT_EQ(wd::E_NOINTERFACE_, ext.QueryInterface(WdIid{1}, &object));
    EXPECT_EQ(nullptr, object);
    EXPECT_EQ(wd::S_OK_, ext.QueryInterface(IID_IDispatch_, &object));
    EXPECT_EQ(static_cast<void*>(&ext), object);
    EXPECT_EQ(1u, ext.Release()) << "the holder's reference is left";
    object = nullptr;
    EXPECT_EQ(wd::S_OK_, ext.QueryInterface(IID_IUnknown_, &object));
    EXPECT_EQ(static_cast<void*>(&ext), object);
    EXPECT_EQ(1u, ext.Release());
    // A null out pointer is refused with E_POINTER rather than written through.
    EXPECT_EQ(wd::E_POINTER_, ext.QueryInterface(IID_IUnknown_, nullptr));

    // The object has no type information: callers bind by name.
    uint32_t typeInfos = 7;
    // The count is preset to 7 and the type-info pointer to a live address, so the checks prove
    // both are overwritten: 0 and null.
    EXPECT_EQ(wd::S_OK_, ext.GetTypeInfoCount(&typeInfos));
    EXPECT_EQ(0u, typeInfos);
    void* typeInfo = &typeInfos;
    EXPECT_EQ(wd::E_NOTIMPL_, ext.GetTypeInfo(0, 0, &typeInfo));
    EXPECT_EQ(nullptr, typeInfo);
}

// Each argument of a call is an XPath literal its reader takes, whatever
// quotes and braces it holds, and a number stands in it as its digits: the
// call text, put in an attribute value template of a stylesheet whose
// wd:field-value answers its argument, gives the argument back through
// xsltproc.
TEST(WdExtensions, EveryArgumentIsALiteralTheStylesheetReads)
{
    // Quoting rules the rows show: no apostrophe gives single quotes, an apostrophe alone gives
    // double quotes, and both kinds give concat() split at each apostrophe run, as 'O', "'", 'B
    // "q" ', "''", 'x'. Numbers come out with no exponent (1e20 as 21 digits) and at most 15
    // significant digits (-9007199254740992 as -9007199254740990, 1/3 as 0.333333333333333); -0
    // becomes 0.
    const struct {
        WdVariant argument;
        const char* call;   // the text of the call, worked by hand
        const char* value;  // what the stylesheet makes of it
    } rows[] = {
        {WdVariant::text(u"NAME"), "{wd:field-value('NAME')}", "NAME"},
        {WdVariant::text(u"A'B"), "{wd:field-value(\"A'B\")}", "A'B"},
        {WdVariant::text(u"say \"hi\""), "{wd:field-value('say \"hi\"')}", "say \"hi\""},
        {WdVariant::text(u"O'B \"q\" ''x"), "{wd:field-value(concat('O', \"'\", 'B \"q\" ', \"''\", 'x'))}",
         "O'B \"q\" ''x"},
        {WdVariant::text(u"'\""), "{wd:field-value(concat(\"'\", '\"'))}", "'\""},
        {WdVariant::text(u"C}D{x}"), "{wd:field-value('C}D{x}')}", "C}D{x}"},
        {number(3), "{wd:field-value('3')}", "3"},
        {number(2147483648.0), "{wd:field-value('2147483648')}", "2147483648"},
        {number(-9007199254740992.0), "{wd:field-value('-9007199254740990')}", "-9007199254740990"},
        {number(1e20), "{wd:field-value('100000000000000000000')}", "100000000000000000000"},
        {number(12.5), "{wd:field-value('12.5')}", "12.5"},
        {number(1.0 / 3.0), "{wd:field-value('0.333333333333333')}", "0.333333333333333"},
        {number(-0.0000001), "{wd:field-value('-0.0000001')}", "-0.0000001"},
        {number(-0.0), "{wd:field-value('0')}", "0"},
    };
    // One extension object serves every row; each row writes its own stylesheet and output into
    // the same scratch directory, overwriting the last.
    WdXsltExtensionsPtr holder(new WdXsltExtensions());
    testsupport::ScratchDir scratch{"wd-literal"};
    for (const auto& row : rows) {
        WdVariant result;
        WdDispParams one = args({row.argument});
        ASSERT_EQ(wd::S_OK_,
                  holder.get()->Invoke(8000, IID_NULL_, 0, wd::DISPATCH_METHOD_, &one, &result, nullptr, nullptr));
        const std::string call = result.bstr.toUtf8();
        EXPECT_EQ(row.call, call);
        std::string attribute;
        // The call text goes into a double-quoted attribute value template, so its double quotes
        // are written as &quot; and the XML parser restores them before the XPath reader sees the
        // literal.
        for (const char c : call)
            attribute += c == '"' ? std::string("&quot;") : std::string(1, c);
        const fs::path sheet = scratch.path() / "call.xsl", out = scratch.path() / "out.xml";
        // The stylesheet defines wd:field-value through EXSLT func:function as returning its
        // parameter unchanged, so the out attribute carries exactly the string value of the
        // literal.
        std::ofstream(sheet) << "<xsl:transform version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
                                "xmlns:func='http://exslt.org/functions' xmlns:wd='"
                             << LWString(tsml::kWdNamespace).toUtf8()
                             << "' extension-element-prefixes='func' exclude-result-prefixes='wd'>"
                                "<func:function name='wd:field-value'><xsl:param name='n'/>"
                                "<func:result select='$n'/></func:function>"
                                "<xsl:template match='/'><out v=\""
                             << attribute << "\"/></xsl:template></xsl:transform>";
        std::ofstream(scratch.path() / "in.xml") << "<a/>";
        // xsltproc runs as an outside command; a non-zero status means the call text was not a
        // valid expression, and its output is shown with the call.
        const std::string run =
            "xsltproc -o " + out.string() + " " + sheet.string() + " " + (scratch.path() / "in.xml").string();
        const testsupport::CommandResult ran = testsupport::runCommand(run, testsupport::Errors::WithOutput);
        EXPECT_EQ(0, ran.status) << call << ": " << ran.out;
        std::ifstream in(out);
        const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The serialised attribute escapes double quotes too, so the expected value is escaped the
        // same way before it is searched for in the page.
        std::string expected;
        for (const char c : std::string(row.value))
            expected += c == '"' ? std::string("&quot;") : std::string(1, c);
        EXPECT_NE(std::string::npos, page.find("<out v=\"" + expected + "\"/>")) << call << ": " << page;
    }
}

// Registered under the wd namespace, the object answers each call with the text of that call, its
// arguments turned into literals: the number 1 becomes '1' and the node-set /a becomes its string
// value '3'.
TEST(WdExtensions, CalledFromAStylesheet)
{
    WdXsltExtensionsPtr ext(new WdXsltExtensions());
    XSLTDoc stylesheet;
    stylesheet.setExtensionObject(ext.get(), tsml::kWdNamespace);
    // Each run reloads the same stylesheet object, so the extension object and any parameter set
    // before stay in force across runs.
    auto run = [&](const char16_t* body) {
        LWString text(u"<xsl:transform version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' xmlns:wd='");
        text.append(tsml::kWdNamespace);
        text.append(u"'><xsl:output method='text'/><xsl:param name='p'/><xsl:template match='/'>");
        text.append(body);
        text.append(u"</xsl:template></xsl:transform>");
        stylesheet.loadDocument(parse(text.c_str()));
        return std::string(stylesheet.transform(parse(u"<a>3</a>")).c_str());
    };
    EXPECT_EQ("{wd:field-value('NAME')}|{wd:row-class('1', 'odd')}|{wd:webroutine()}|{wd:boolean('3')}",
              run(u"<xsl:value-of select=\"wd:field-value('NAME')\"/>|"
                  u"<xsl:value-of select=\"wd:row-class(1, 'odd')\"/>|<xsl:value-of select='wd:webroutine()'/>|"
                  u"<xsl:value-of select='wd:boolean(/a)'/>"));
    // A dispatch error inside the transformation surfaces as an LXSLTException whose message names
    // the error code.
    try {
        run(u"<xsl:value-of select=\"wd:field-value('a', 'b')\"/>");
        ADD_FAILURE() << "a call with too many arguments fails the transformation";
    } catch (const LXSLTException& e) {
        EXPECT_NE(std::string::npos, std::string(e.message()).find("DISP_E_BADPARAMCOUNT"));
    }
    // Only the inliner resolves inline-weblet; the plain object fails the transformation with a
    // message naming the function.
    try {
        run(u"<xsl:value-of select=\"wd:inline-weblet(/a, /a)\"/>");
        ADD_FAILURE() << "the plain object has no inline-weblet";
    } catch (const LXSLTException& e) {
        EXPECT_NE(std::string::npos, std::string(e.message()).find("inline-weblet")) << e.message();
    }

    // Parameters: the last value set stands.
    stylesheet.setParameter(u"p", LXsltValue::ofText(u"first"));
    // Setting p again replaces the first value rather than adding a second.
    stylesheet.setParameter(u"p", LXsltValue::ofText(u"last"));
    EXPECT_EQ("last", run(u"<xsl:value-of select='$p'/>"));
}

// An inliner stylesheet compiled from a file or from a document; a file
// that cannot be compiled is reported by the first transformation.
TEST(WdInliner, StylesheetFromAFileOrADocument)
{
    testsupport::ScratchDir scratch{"wd-sheet"};
    const std::string text = "<xsl:transform version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                             "<xsl:output method='text'/><xsl:param name='p'/><xsl:template match='/'>"
                             "<xsl:value-of select='$p'/>:<xsl:value-of select='/a'/></xsl:template></xsl:transform>";
    // The stylesheet is written out so that the file path of loadStylesheet can be tested
    // alongside the document path.
    const std::string file = (scratch / "sheet.xsl").string();
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    std::fclose(f);

    WdInlinerStylesheet fromFile;
    fromFile.loadStylesheet(file.c_str());
    fromFile.setParameter(u"p", LXsltValue::ofText(u"first"));
    fromFile.setParameter(u"p", LXsltValue::ofText(u"last"));
    // The output is the parameter, a colon, then the text of /a; "last" shows the later
    // setParameter won.
    EXPECT_EQ("last:3", std::string(fromFile.transform(parse(u"<a>3</a>")).c_str()));

    // With p never set it is empty, so the streamed result is just ":4", with nothing before or
    // after.
    WdInlinerStylesheet fromDocument;
    fromDocument.setStylesheet(parse(LWString::fromUtf8(text.c_str()).c_str()));
    LMemoryStream stream(1, nullptr, 2048);
    fromDocument.transformToStream(parse(u"<a>4</a>"), stream);
    EXPECT_EQ(":4", std::string(LStream_ReadAllText(stream).c_str())) << "exactly the result, nothing else";

    // Loading a missing file does not throw; the failure is held until the first transform.
    WdInlinerStylesheet missing;
    EXPECT_NO_THROW(missing.loadStylesheet((scratch / "missing.xsl").string().c_str()));
    EXPECT_THROW(missing.transform(parse(u"<a>3</a>")), LXSLTException);
}

TEST(WdInliner, InlinerDocumentAndArguments)
{
    LComPtr<WdGenWebletInliner> inliner = createWebletInliner();
    WdGenInlinerTsmlDoc& doc = inliner->document();
    // Lists the names of the data document's top-level children, space-separated, to show which
    // sections exist.
    auto sections = [&] {
        std::string s;
        for (xmlNodePtr c = doc.data.raw()->children; c; c = c->next)
            s += std::string(s.empty() ? "" : " ") + reinterpret_cast<const char*>(c->name);
        return s;
    };
    EXPECT_EQ("qvml-data context options weblets", sections());
    // A reset keeps the four base sections in place.
    doc.reset(false);
    EXPECT_EQ("qvml-data context options weblets", sections());

    const char16_t* names[] = {u"inline-weblet"};
    int32_t id = 0;
    // The inliner resolves its own inline-weblet name and the base extension names such as
    // field-value (8000), both in exact case only.
    EXPECT_EQ(wd::S_OK_, inliner->GetIDsOfNames(IID_NULL_, names, 1, 0, &id));
    EXPECT_EQ(WdGenWebletInliner::kInlineWebletId, id);
    names[0] = u"Inline-Weblet";
    EXPECT_EQ(wd::DISP_E_UNKNOWNNAME_, inliner->GetIDsOfNames(IID_NULL_, names, 1, 0, &id));
    names[0] = u"field-value";
    EXPECT_EQ(wd::S_OK_, inliner->GetIDsOfNames(IID_NULL_, names, 1, 0, &id));
    EXPECT_EQ(8000, id);

    WdVariant result;
    WdDispParams one = args({WdVariant::text(u"x")});
    // One argument is reported as a missing parameter and four as a bad count; two get past both
    // checks, as the failing call below shows.
    EXPECT_EQ(wd::DISP_E_PARAMNOTFOUND_, inliner->inlineWeblet(&one, &result, nullptr, nullptr));
    WdDispParams four = args({WdVariant(), WdVariant(), WdVariant(), WdVariant()});
    EXPECT_EQ(wd::DISP_E_BADPARAMCOUNT_, inliner->inlineWeblet(&four, &result, nullptr, nullptr));

    // A column whose first node is no element fails the call and the
    // document is emptied for the next inlining.
    LDOMDocument tsml = parse(u"<list name='L'><entries><entry><column name='C'/>text</entry></entries></list>");
    // Walks list, entries and entry to the column element; its next sibling is the text node
    // "text".
    xmlNodePtr column = tsml.getFirstChild().raw()->children->children->children;
    WdVariant columnArg, textArg;
    columnArg.vt = textArg.vt = WdVariant::Dispatch;
    columnArg.nodes = {column};
    textArg.nodes = {column->next};
    // Setting a column adds a lists section; reset removes it, leaves the entry without children
    // and puts listMode back to 0.
    doc.setColumn(column);
    EXPECT_EQ("qvml-data context options weblets lists", sections());
    doc.reset(false);
    EXPECT_EQ("qvml-data context options weblets", sections());
    EXPECT_TRUE(doc.entry.getFirstChild().isNull());
    EXPECT_EQ(0, doc.listMode);
    // Last first, this is inlineWeblet(column, text); the text node where an element is wanted
    // fails the call with code 9000, and the document is left with only its four base sections.
    WdDispParams failing = args({textArg, columnArg});
    WdExcepInfo exception;
    EXPECT_EQ(wd::DISP_E_EXCEPTION_, inliner->inlineWeblet(&failing, &result, &exception, nullptr));
    EXPECT_EQ(9000, exception.wCode);
    EXPECT_EQ("qvml-data context options weblets", sections());
}

// Scripted weblet loader of the working-file tests.
std::map<std::string, std::string> g_weblets;
// Counts how often the loader was asked for each weblet name, so the tests can prove a weblet is
// fetched once or never.
std::map<std::string, int> g_loads;

// Unknown names return 0 without calling the sink; a known name passes one record with the
// request's TSP, application and the scripted stylesheet text, and returns 1 only when the sink
// reports non-zero.
int scriptedLoader(WdWebletSinkContext* context, WdWebletLoadRequest* request, WdWebletSink sink)
{
    ++g_loads[request->weblet];
    auto w = g_weblets.find(request->weblet);
    if (w == g_weblets.end())
        return 0;
    OSRV_WEBLET_RECORD record{request->tsp, request->application, 0, w->second.c_str(), 0, 0};
    return sink(context, 0, &record) != 0;
}

class WorkingFiles : public ::testing::Test {
protected:
    testsupport::ScratchDir scratch{"wd-files"};
    const fs::path root = scratch.path();
    LComPtr<WdGenWebletInliner> inliner = createWebletInliner();

    void SetUp() override
    {
        // The design folder holds std_types.xsl so that a working folder can get it by copying
        // instead of through the loader.
        fs::create_directories(root / "DESIGN");
        std::ofstream(root / "DESIGN" / "std_types.xsl") << "<types/>";
        ASSERT_EQ(0u, DosSetEnvironmentRoot(root.c_str()));
        auto stylesheet = [](const std::string& imports) {
            return "<xsl:transform version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>" + imports +
                   "</xsl:transform>";
        };
        // a and b import each other to make a cycle; bad imports a path going up; empty has no
        // text; Std_Types differs from the design file only in case; the names with folder parts
        // and the 300-character one exist only to show they are never asked for.
        g_weblets = {{"a", stylesheet("<xsl:import href='b.xsl'/><xsl:include href='std_types.xsl'/>")},
                     {"b", stylesheet("<xsl:import href='a.xsl'/>")},
                     {"bad", stylesheet("<xsl:import href='..\\escape.xsl'/>")},
                     {"empty", ""},
                     {"Std_Types", stylesheet("")},
                     {"plain", stylesheet("")},
                     {"sub/x", stylesheet("")},
                     {"sub\\x", stylesheet("")},
                     {std::string(300, 'w'), stylesheet("")},
                     {"nested", stylesheet("<xsl:import href='sub/x.xsl'/><xsl:import href='plain.xsl'/>")}};
        // Counts start at zero for each test; the inliner is set to write into WORK\HTML_DESKTOP
        // under the scratch root.
        g_loads.clear();
        inliner->initialize("HTML", "DESKTOP", "ENG", "TSP", "DESIGN\\", "WORK\\HTML_DESKTOP\\", "TSP\\tsp.xsl",
                            scriptedLoader, nullptr);
    }
    void TearDown() override { DosSetEnvironmentRoot(nullptr); }
    // True when the named file is present in this inliner's working folder.
    bool written(const char* name) { return fs::exists(root / "WORK" / "HTML_DESKTOP" / name); }
};

TEST_F(WorkingFiles, WebletsAreFetchedOnceAndStayInTheDirectory)
{
    // Std_Types.xsl is fetched through the loader because no file of that name is in the working
    // folder yet.
    EXPECT_TRUE(inliner->ensureWebletXsl(u"Std_Types.xsl"));
    EXPECT_EQ(1, g_loads["Std_Types"]) << "while no such file is there, another case of std_types.xsl is a weblet";
    // Fetching a follows its import of b; b's import of a finds a already under way, so each is
    // loaded once.
    EXPECT_TRUE(inliner->ensureWebletXsl(u"a.xsl"));
    EXPECT_EQ(1, g_loads["a"]);
    EXPECT_EQ(1, g_loads["b"]) << "a cycle of imports fetches each weblet once";
    EXPECT_TRUE(written("a.xsl") && written("b.xsl"));
    // The second request finds a.xsl in the folder and does not call the loader.
    EXPECT_TRUE(inliner->ensureWebletXsl(u"a.xsl"));
    EXPECT_EQ(1, g_loads["a"]) << "a file already present is not fetched again";

    // A second inliner with its own working folder copies std_types.xsl from the design folder
    // instead of loading it.
    LComPtr<WdGenWebletInliner> other = createWebletInliner();
    other->initialize("HTML", "MOBILE", "ENG", "TSP", "DESIGN\\", "WORK\\OTHER\\", "TSP\\tsp.xsl", scriptedLoader,
                      nullptr);
    EXPECT_TRUE(other->ensureWebletXsl(u"std_types.xsl"));
    EXPECT_EQ("<types/>", web_test::readFile(root / "WORK" / "OTHER" / "std_types.xsl")) << "copied from the design";
    // A name without .xsl goes to the loader unchanged and is written as plain.xsl.
    EXPECT_TRUE(inliner->ensureWebletXsl(u"plain"));
    EXPECT_EQ(1, g_loads["plain"]) << "a name without .xsl is asked as it is";
    // An empty weblet text still counts as found and gives an empty file.
    EXPECT_TRUE(inliner->ensureWebletXsl(u"empty.xsl"));
    EXPECT_EQ("", web_test::readFile(root / "WORK" / "HTML_DESKTOP" / "empty.xsl"));

    // Names that would lead out of the directory are refused.
    EXPECT_FALSE(inliner->ensureWebletXsl(u"..\\outside.xsl"));
    // A rooted name and a drive-relative one are refused like the parent-relative name above.
    EXPECT_FALSE(inliner->ensureWebletXsl(u"\\outside.xsl"));
    EXPECT_FALSE(inliner->ensureWebletXsl(u"C:outside.xsl"));
    // bad.xsl itself is written, but its ..\escape import is not followed: no file appears outside
    // and the loader is never asked for it.
    EXPECT_TRUE(inliner->ensureWebletXsl(u"bad.xsl"));
    EXPECT_FALSE(fs::exists(root / "WORK" / "escape.xsl"));
    EXPECT_EQ(0, g_loads["..\\escape"] + g_loads["escape"] + g_loads["..\\outside"]);
    EXPECT_FALSE(fs::exists(root / "WORK" / "outside.xsl"));

    // A name with a folder part, or longer than a file name, can be no file
    // of the directory (it holds no folders): it is refused, not fetched,
    // and does not end the job as a failure of the working folder would;
    // inside a fetched stylesheet the other imports are still followed.
    EXPECT_FALSE(inliner->ensureWebletXsl(u"sub/x.xsl"));
    // A backslash folder part is refused like the slash one, and so is a name too long for a file.
    EXPECT_FALSE(inliner->ensureWebletXsl(u"sub\\x.xsl"));
    EXPECT_FALSE(inliner->ensureWebletXsl(LWString::fromMultiByte((std::string(300, 'w') + ".xsl").c_str())));
    // nested.xsl succeeds although its sub/x.xsl import is refused; its plain.xsl import is still
    // fetched.
    EXPECT_TRUE(inliner->ensureWebletXsl(u"nested.xsl"));
    EXPECT_TRUE(written("nested.xsl"));
    EXPECT_EQ(0, g_loads["sub/x"] + g_loads["sub\\x"] + g_loads[std::string(300, 'w')]);
    EXPECT_TRUE(written("plain.xsl"));
    // plain was loaded once by its bare name and once as plain.xsl, giving 2.
    EXPECT_EQ(2, g_loads["plain"]) << "once as the file plain, once as plain.xsl";
}

}  // namespace
