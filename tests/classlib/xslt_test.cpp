// Stylesheets: compiling, parameters, extension functions, encodings.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "classlib/xml/stream_output.h"
#include "classlib/xml/xslt.h"
#include "platform/qvutil/qvutil.h"
#include "xml_test_util.h"

namespace {

// An identity stylesheet that copies every attribute and node unchanged. The one-shot encoding
// test uses its xsl:output element: the default-encoding run writes the default code page's
// charset into that element.
const char* kIdentity =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
    "<xsl:output method='xml' encoding='iso-8859-1'/>"
    "<xsl:template match='@*|node()'><xsl:copy><xsl:apply-templates select='@*|node()'/></xsl:copy></xsl:template>"
    "</xsl:stylesheet>";

// A page stylesheet with two parameters and four extension calls per run: two wd:field-value
// calls, one for each rd:field of pageDocument, and two wd:weblet calls. That count of four is why
// ext.calls reads 8 after two runs and 12 after three. exclude-result-prefixes keeps the wd and rd
// namespace declarations off the output page element, which the expected text relies on.
const char* kPage =
    "<?xml version='1.0' encoding='UTF-8'?>\n"
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'\n"
    "    xmlns:wd='urn:test:weblet' xmlns:rd='urn:test:runtime' exclude-result-prefixes='wd rd'>\n"
    "  <xsl:output method='xml' omit-xml-declaration='yes'/>\n"
    "  <xsl:param name='title' select=\"'none'\"/>\n"
    "  <xsl:param name='count' select='0'/>\n"
    "  <xsl:template match='/rd:page'>\n"
    "    <page title='{$title}' next='{$count + 1}'>\n"
    "      <xsl:for-each select='rd:field'><v><xsl:value-of select='wd:field-value(@name)'/></v></xsl:for-each>\n"
    "      <xsl:copy-of select=\"wd:weblet('std_button', 2)\"/>\n"
    "      <n><xsl:value-of select=\"count(wd:weblet('x', 3)/*)\"/></n>\n"
    "    </page>\n"
    "  </xsl:template>\n"
    "</xsl:stylesheet>\n";

// The nested stylesheet behind wd:weblet. It wraps the text of each i child of w in a b element
// inside one frag element. For ('std_button', 2) it gives
// <frag><b>std_button0</b><b>std_button1</b></frag>.
const char* kWeblet =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
    "<xsl:output method='xml' omit-xml-declaration='yes'/>"
    "<xsl:template match='/w'><frag><xsl:for-each select='i'><b><xsl:value-of select='.'/></b></xsl:for-each>"
    "</frag></xsl:template></xsl:stylesheet>";

// A test extension object: field-value gives back its call as text;
// weblet runs a nested transformation and returns its result as nodes.
class TestExtensions : public LXsltExtensionObject {
public:
    // Compiles the weblet stylesheet once, when the object is built, so every weblet call reuses
    // it.
    explicit TestExtensions(const std::string& webletPath) { m_weblet.load(LWString::fromUtf8(webletPath.c_str())); }
    // These three names are what setExtensionObject binds to the namespace URI it is given.
    std::vector<LWString> functionNames() const override { return {u"field-value", u"weblet", u"fail"}; }
    // Dispatches on the function name. Any name other than field-value or fail falls through to
    // the weblet path.
    LXsltValue call(const LWString& name, const std::vector<LXsltValue>& args) override
    {
        // Counted before the dispatch, so a fail call counts too.
        ++calls;
        if (name == LWString(u"field-value"))
            return LXsltValue::ofText(u"{wd:field-value('" + args.at(0).stringValue() + u"')}");
        if (name == LWString(u"fail"))
            throw WdInlinerException("weblet not found");
        // Builds the nested source from the two arguments. ('x', 3) gives
        // <w><i>x0</i><i>x1</i><i>x2</i></w>.
        LDOMDocument src(false, false);
        std::string xml = "<w>";
        // The XPath literal 2 must reach the call as a Number, not as text. This checks that
        // argument kinds survive the call.
        EXPECT_EQ(args.at(1).kind, LXsltValue::Kind::Number);
        // A fractional count is truncated toward zero by the cast. A count of zero or less builds
        // an empty w.
        int n = static_cast<int>(args.at(1).number);
        for (int i = 0; i < n; ++i)
            xml += "<i>" + args.at(0).stringValue().toUtf8() + std::to_string(i) + "</i>";
        xml += "</w>";
        src.loadXML(LWString::fromUtf8(xml.c_str()));
        // A second transformation runs from inside the outer one's extension call.
        LCharBuffer out = m_weblet.transform(src);
        LDOMDocument result(false, false);
        // The output is parsed into a new document, so the returned nodes belong to it and not to
        // the weblet's output buffer.
        result.loadXML(LWString::fromUtf8(out.c_str()));
        LDOMDocumentFragment frag = result.createDocumentFragment();
        frag.appendChild(result.selectSingleNode(u"/frag"));
        return LXsltValue::ofNodes(frag);
    }
    // Public so the test can read how many calls the transformations made.
    int calls = 0;

private:
    XSLTDoc m_weblet;
};

// Builds a new source each call: an rd:page in the runtime namespace with fields NAME and CITY, in
// that order. The order fixes the order of the v elements in the page output.
LDOMDocument pageDocument()
{
    LDOMDocument doc(false, true);
    doc.loadXML(u"<rd:page xmlns:rd='urn:test:runtime'><rd:field name='NAME'/><rd:field name='CITY'/></rd:page>");
    return doc;
}

}  // namespace

TEST(XsltTest, CompiledStylesheetWithParametersAndExtensionFunctions)
{
    // dir.write creates the file in the scratch folder and returns its full path.
    ScratchDir dir;
    TestExtensions ext(dir.write("weblet.xsl", kWeblet));
    XSLTDoc page;
    page.load(LWString::fromUtf8(dir.write("page.xsl", kPage).c_str()));
    // isNamed compares against the full path the stylesheet was loaded from. The next two checks
    // show that a bare file name or a change of letter case does not match.
    EXPECT_TRUE(page.isNamed(LWString::fromUtf8(dir.file("page.xsl").c_str()).c_str()));
    EXPECT_FALSE(page.isNamed(u"page.xsl")) << "the whole name, not its end";
    EXPECT_FALSE(page.isNamed(LWString::fromUtf8(dir.file("Page.xsl").c_str()).c_str())) << "case counts";
    // urn:test:weblet is the URI that kPage binds to the wd prefix, so wd:field-value and
    // wd:weblet resolve to ext.
    page.setExtensionObject(&ext, u"urn:test:weblet");
    // Passed as a value, not as an XPath expression, so the apostrophe and quotes need no
    // escaping. In the output attribute the quotes become &quot;, the ampersand becomes &amp;, and
    // é is written in UTF-8 because kPage's xsl:output names no encoding.
    page.setParameter(u"title", LXsltValue::ofText(u"It's \"quoted\" & \u00e9"));
    // next='{$count + 1}' gives 41 + 1 = 42, so the number arrives as a number and not as text.
    page.setParameter(u"count", LXsltValue::ofNumber(41));
    LDOMDocument doc = pageDocument();
    std::string expected = "<page title=\"It's &quot;quoted&quot; &amp; \xC3\xA9\" next=\"42\">"
                           "<v>{wd:field-value('NAME')}</v><v>{wd:field-value('CITY')}</v>"
                           "<frag><b>std_button0</b><b>std_button1</b></frag><n>3</n></page>";
    // The output ends in a newline after the page element, hence expected + "\n".
    LCharBuffer out = page.transform(doc);
    EXPECT_EQ(std::string(out.c_str()), expected + "\n");
    // A second run with a copy: the compiled stylesheet, parameters and the
    // extension object apply again; nothing carries over.
    XSLTDoc copy(page);
    // The copy gives identical output. It calls the same ext object, so its calls add to the same
    // counter.
    EXPECT_EQ(std::string(copy.transform(doc).c_str()), expected + "\n");
    // Two runs of four extension calls each make 8.
    EXPECT_EQ(ext.calls, 8);
    // Into an empty memory stream the run leaves exactly the output bytes.
    LMemoryStream stream(1, nullptr, 16);
    // The stream starts empty, so its size afterward must equal the output length exactly.
    copy.transformToStream(doc, stream);
    // expected.size() + 1 accounts for the trailing newline, and allows no declaration, terminator
    // or padding bytes.
    EXPECT_EQ(stream.getSize(), expected.size() + 1);
    EXPECT_EQ(std::string(LStream_ReadAllText(stream).c_str()), expected + "\n");
    // The third run adds another four calls: 8 + 4 = 12.
    EXPECT_EQ(ext.calls, 12);
    // The caller's document is unchanged by the runs.
    EXPECT_EQ(u8(doc.getXml()),
              "<rd:page xmlns:rd=\"urn:test:runtime\"><rd:field name=\"NAME\"/><rd:field name=\"CITY\"/></rd:page>\n");
    // Self-assignment must leave the object intact; the next line checks that the name survives.
    copy = copy;
    EXPECT_EQ(u8(copy.getName()), dir.file("page.xsl"));
}

TEST(XsltTest, NodeSetParameterReachesTheStylesheet)
{
    ScratchDir dir;
    XSLTDoc x;
    x.load(LWString::fromUtf8(
        dir.write("p.xsl", "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                           "<xsl:output method='text'/><xsl:param name='rows'/><xsl:param name='none'/>"
                           "<xsl:template match='/'><xsl:value-of select='count($rows)'/>:"
                           "<xsl:value-of select='$rows[2]/@n'/>:<xsl:value-of select='count($none)'/>"
                           "</xsl:template></xsl:stylesheet>")
            .c_str()));
    // The source of the node set: two row elements whose n attributes are 1 and 2.
    LDOMDocument rows(false, false);
    rows.loadXML(u"<all><row n='1'/><row n='2'/></all>");
    LDOMDocumentFragment two = rows.createDocumentFragment();
    // appendChild moves the first row into the fragment. The same path then finds the remaining
    // row, so the two calls collect both rows in document order.
    two.appendChild(rows.selectSingleNode(u"/all/row"));
    two.appendChild(rows.selectSingleNode(u"/all/row"));
    x.setParameter(u"rows", LXsltValue::ofNodes(two));
    // An empty node is passed as a node set with no members, so count($none) gives 0.
    x.setParameter(u"none", LXsltValue::ofNodes(LDOMNode()));
    // Two rows, the second row's n of 2, and an empty set give "2:2:0".
    EXPECT_EQ(std::string(x.transform(pageDocument()).c_str()), "2:2:0");
    EXPECT_EQ(std::string(x.transform(pageDocument()).c_str()), "2:2:0");  // each run gets its own copy
}

// Records what its one function "seen" is given, and answers a count.
class ArgumentProbe : public LXsltExtensionObject {
public:
    std::vector<LWString> functionNames() const override { return {u"seen"}; }
    LXsltValue call(const LWString&, const std::vector<LXsltValue>& args) override
    {
        // One description is recorded per argument, in call order.
        for (const LXsltValue& a : args) {
            std::string d;
            switch (a.kind) {
            case LXsltValue::Kind::Text: d = "text:" + a.stringValue().toUtf8(); break;
            case LXsltValue::Kind::Number: d = "number:" + a.stringValue().toUtf8(); break;
            case LXsltValue::Kind::Boolean: d = "boolean:" + a.stringValue().toUtf8(); break;
            // Each node is listed with its parent's name, or "-" when the parent is not an
            // element, as for the top nodes of a result tree fragment. The string value follows
            // the list.
            case LXsltValue::Kind::Nodes:
                d = "nodes";
                // The nodes themselves: their names and their parents in the tree.
                for (xmlNodePtr n : a.nodeList)
                    d += std::string(" ") + reinterpret_cast<const char*>(n->name) + "<" +
                         (n->parent && n->parent->type == XML_ELEMENT_NODE
                              ? reinterpret_cast<const char*>(n->parent->name)
                              : "-");
                // The string value of a node set is that of its first node, so an empty set gives
                // an empty string.
                d += " =" + a.stringValue().toUtf8();
                break;
            }
            seen.push_back(d);
        }
        // Returns the argument count as a number; the stylesheet prints it, giving "5,1".
        return LXsltValue::ofNumber(static_cast<double>(args.size()));
    }
    std::vector<std::string> seen;
};

TEST(XsltTest, ExtensionArgumentsKeepTheirTypesAndNodeSetsTheirNodes)
{
    ScratchDir dir;
    ArgumentProbe probe;
    XSLTDoc x;
    x.load(LWString::fromUtf8(
        dir.write("a.xsl",
                  "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' xmlns:p='urn:probe'"
                  " xmlns:rd='urn:test:runtime'><xsl:output method='text'/>"
                  "<xsl:variable name='tree'><t>x</t><u>y</u></xsl:variable>"
                  "<xsl:template match='/'><xsl:value-of select=\"p:seen('s', 2.5, true(), /rd:page/rd:field, "
                  "/rd:page/rd:none)\"/>,<xsl:value-of select='p:seen($tree)'/></xsl:template></xsl:stylesheet>")
            .c_str()));
    x.setExtensionObject(&probe, u"urn:probe");
    // The first call passes five arguments and the second passes one, so the output is "5,1".
    EXPECT_EQ(std::string(x.transform(pageDocument()).c_str()), "5,1");
    // The fields' parent is page and their string value is empty. The missing rd:none gives an
    // empty set. The tree variable gives t and u with no element parent, and its string value is
    // that of t alone: "x".
    std::vector<std::string> expected = {
        "text:s", "number:2.5", "boolean:true", "nodes field<page field<page =", "nodes =", "nodes t<- u<- =x"};
    EXPECT_EQ(probe.seen, expected);
}

TEST(XsltTest, StylesheetsWriteNoFilesAndReadNothingFromTheNetwork)
{
    ScratchDir dir;
    dir.write("local.xml", "<v>local</v>");
    dir.write("entity.xml", "<!DOCTYPE v [<!ENTITY e SYSTEM 'local.xml'>]><v>&e;</v>");
    // Rewrites s.xsl as a version 1.1 stylesheet around the given template body. It returns either
    // the text output or the message of the LXSLTException the run throws.
    auto run = [&](const std::string& body) -> std::string {
        XSLTDoc x;
        x.load(LWString::fromUtf8(
            dir.write("s.xsl", "<xsl:stylesheet version='1.1' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                               "<xsl:output method='text'/><xsl:template match='/'>" +
                                   body + "</xsl:template></xsl:stylesheet>")
                .c_str()));
        try {
            return x.transform(pageDocument()).c_str();
        } catch (const LXSLTException& e) {
            return e.message();
        }
    };
    std::string written = dir.file("written.txt");
    // xsl:document is refused for want of write rights, and the next check shows that no file was
    // created.
    EXPECT_NE(run("<xsl:document href='" + written + "' method='text'>x</xsl:document>").find("write rights"),
              std::string::npos);
    EXPECT_NE(access(written.c_str(), F_OK), 0);
    // A document() call to a network URL is refused for want of read rights.
    EXPECT_NE(run("<xsl:value-of select=\"count(document('http://127.0.0.1:9/x.xml'))\"/>").find("read rights"),
              std::string::npos);
    // document() may read a local file: this one gives its text, "local".
    EXPECT_EQ(run("<xsl:value-of select=\"document('" + dir.file("local.xml") + "')/v\"/>"), "local");
    // A document read by document() pulls in no external entity.
    EXPECT_EQ(run("<xsl:value-of select=\"count(document('" + dir.file("entity.xml") + "'))\"/>"), "0");
}

TEST(XsltTest, ExtensionFailureStopsTheTransformation)
{
    ScratchDir dir;
    TestExtensions ext(dir.write("weblet.xsl", kWeblet));
    XSLTDoc x;
    x.load(LWString::fromUtf8(
        dir.write("f.xsl", "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
                           "xmlns:wd='urn:test:weblet'><xsl:template match='/'>"
                           "<a><xsl:value-of select=\"wd:fail('q')\"/></a></xsl:template></xsl:stylesheet>")
            .c_str()));
    x.setExtensionObject(&ext, u"urn:test:weblet");
    try {
        x.transform(pageDocument());
        // Reached only if the failing extension call did not stop the transformation.
        FAIL();
    } catch (const LXSLTException& e) {
        // The message of the exception thrown inside the extension is carried into the
        // LXSLTException.
        EXPECT_NE(std::string(e.message()).find("weblet not found"), std::string::npos) << e.message();
    }
    // Without the extension object the function is unknown.
    XSLTDoc y(x);
    // A null object with a null namespace unbinds the extension. The copied stylesheet then has no
    // function to call for wd:fail, and the run throws.
    y.setExtensionObject(nullptr, LWString());
    EXPECT_THROW(y.transform(pageDocument()), LXSLTException);
}

TEST(XsltTest, BadStylesheets)
{
    ScratchDir dir;
    XSLTDoc x;
    // A transformation before any load has no compiled stylesheet to run, so it throws.
    EXPECT_THROW(x.transform(pageDocument()), LXSLTException);  // nothing compiled yet
    try {
        // The file is not well-formed. Its third line closes xsl:stylesheet while oops is still
        // open, and the message must name that line.
        x.load(LWString::fromUtf8(
            dir.write("broken.xsl", "<xsl:stylesheet\n version='1.0'>\n<oops></xsl:stylesheet>").c_str()));
        FAIL();
    } catch (const LXSLTException& e) {
        EXPECT_NE(std::string(e.message()).find("line 3"), std::string::npos) << e.message();
    }
    try {
        // This one parses, but the expression '1 +' does not compile. The message starts with the
        // code line and names libxslt as its source.
        x.load(LWString::fromUtf8(
            dir.write("wrong.xsl", "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                                   "<xsl:template match='/'><xsl:value-of select='1 +'/></xsl:template>"
                                   "</xsl:stylesheet>")
                .c_str()));
        FAIL();
    } catch (const LXSLTException& e) {
        std::string m = e.message();
        EXPECT_EQ(m.rfind("Code=80004005\n", 0), 0u) << m;
        EXPECT_NE(m.find("Source=libxslt"), std::string::npos) << m;
    }
    // A load of a missing file throws as well.
    EXPECT_THROW(x.load(LWString::fromUtf8(dir.file("missing.xsl").c_str())), LXSLTException);
    // Three loads failed and none succeeded, so the name is still null.
    EXPECT_TRUE(x.getName().isNull());  // a failed load does not rename the object
    // The imports-only load reports through the document layer.
    EXPECT_THROW(x.load(LWString::fromUtf8(dir.file("missing.xsl").c_str()), true), LDOMException);
}

// A stylesheet that parses but does not compile is refused by the compiled
// stylesheet and by the one-shot transformer alike, also when the fault lies
// in an imported or included stylesheet; forwards-compatible processing still
// takes elements it does not know.
TEST(XsltTest, StylesheetsThatDoNotCompile)
{
    const std::string head = "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>";
    const std::string tail = "</xsl:stylesheet>";
    // Serves both as a row of its own and as the text of bogus.xsl, which the import and include
    // rows reference.
    const std::string bogus = head + "<xsl:template match='/'><xsl:bogus/></xsl:template>" + tail;
    struct Row {
        const char* what;
        std::string text;
        const char* expectedOutput;  // null: refused
    };
    const Row rows[] = {
        {"unknown instruction in a template", bogus, nullptr},
        {"unknown top-level element", head + "<xsl:bogus/><xsl:template match='/'><x/></xsl:template>" + tail, nullptr},
        {"expression that does not parse",
         head + "<xsl:template match='/'><xsl:value-of select='1 +'/></xsl:template>" + tail, nullptr},
        {"imported stylesheet with an unknown instruction",
         head + "<xsl:import href='bogus.xsl'/><xsl:template match='/r'><x/></xsl:template>" + tail, nullptr},
        {"included stylesheet with an unknown instruction",
         head + "<xsl:include href='bogus.xsl'/><xsl:template match='/r'><x/></xsl:template>" + tail, nullptr},
        {"forwards-compatible stylesheet with a fallback",
         "<xsl:stylesheet version='2.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
         "<xsl:output method='xml' omit-xml-declaration='yes'/>"
         "<xsl:template match='/'><x><xsl:bogus><xsl:fallback>fb</xsl:fallback></xsl:bogus></x></xsl:template>" +
             tail,
         "<x>fb</x>\n"},
        {"sound stylesheet",
         head + "<xsl:output method='xml' omit-xml-declaration='yes'/><xsl:template match='/'><x/></xsl:template>" +
             tail,
         "<x/>\n"},
    };
    ScratchDir dir;
    // Written once. The relative href in the import and include rows resolves to this file beside
    // sheet.xsl.
    dir.write("bogus.xsl", bogus);
    LDOMDocument source(false, true);
    source.loadXML(u"<r/>");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row overwrites sheet.xsl, so the compiled load and the DOM load below read this
        // row's text.
        const std::string path = dir.write("sheet.xsl", row.text);
        XSLTDoc compiled;
        // Every row is well-formed XML, so this plain DOM load succeeds. Only compiling tells the
        // sound rows from the refused ones.
        LDOMDocument style(false, false);
        style.load(LWString::fromUtf8(path.c_str()));
        LXslTransformer oneShot;
        // Refused rows must fail in both paths: the compiling load, and the one-shot transformer
        // given the parsed document.
        if (!row.expectedOutput) {
            try {
                compiled.load(LWString::fromUtf8(path.c_str()));
                ADD_FAILURE() << "the compiling load took it";
            } catch (const LXSLTException& e) {
                std::string m = e.message();
                EXPECT_EQ(m.rfind("Code=80004005\n", 0), 0u) << m;
                EXPECT_NE(m.find("Description=The stylesheet does not compile: "), std::string::npos) << m;
            }
            EXPECT_THROW(oneShot.transform(source, style, "UTF-8"), LXSLTException);
            continue;
        }
        // The accepted rows are the forwards-compatible one, where xsl:fallback stands in for the
        // unknown element, and the sound one.
        compiled.load(LWString::fromUtf8(path.c_str()));
        EXPECT_EQ(std::string(compiled.transform(source).c_str()), row.expectedOutput);
        // This checks containment only, so any text the one-shot run writes around the expected
        // output still passes.
        EXPECT_NE(std::string(oneShot.transform(source, style, "UTF-8").c_str()).find(row.expectedOutput),
                  std::string::npos);
    }
}

TEST(XsltTest, ImportsListIsCutBeforeXsl)
{
    ScratchDir dir;
    std::string path =
        dir.write("imports.xsl", "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                                 "<xsl:import href='std_layout.xsl'/><xsl:import href='lib/dir/common.xsl'/>"
                                 "<xsl:import href='noext'/><xsl:import href='a.xsl.bak'/></xsl:stylesheet>");
    XSLTDoc x;
    // Nothing is loaded yet, so there is no list to copy and the call throws.
    EXPECT_THROW(x.getImports(), LException);
    // The imports-only load: true asks for the import list instead of compiling.
    x.load(LWString::fromUtf8(path.c_str()), true);
    auto imports = x.getImports();
    // One entry per xsl:import, in document order.
    ASSERT_EQ(imports->capacity(), 4);
    EXPECT_EQ(u8(imports->entry(0)), "std_layout");
    // Directory parts of the href are kept; only the extension is cut.
    EXPECT_EQ(u8(imports->entry(1)), "lib/dir/common");
    EXPECT_EQ(u8(imports->entry(2)), "noext");
    // The cut falls at the first ".xsl", so "a.xsl.bak" gives "a". An href without ".xsl", such as
    // "noext", is kept whole.
    EXPECT_EQ(u8(imports->entry(3)), "a");
    // a new holder each time, copied from the list the stylesheet keeps
    auto again = x.getImports();
    // Each call returns a separate holder, so changing one list leaves the other untouched.
    EXPECT_NE(again.get(), imports.get());
    EXPECT_EQ(u8(again->entry(1)), "lib/dir/common");
    XSLTDoc compiled;
    compiled.load(LWString::fromUtf8(
        dir.write("plain.xsl", "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'/>")
            .c_str()));
    // A compiling load keeps no import list, so this call throws just as it does before any load.
    EXPECT_THROW(compiled.getImports(), LException) << "a compiling load lists no imports";
}

// The stream a transformation writes into: empty when made, keeping what
// is written until it is destroyed, readable again after a rewind.
TEST(XsltTest, TransformationStreamKeepsItsBytes)
{
    std::unique_ptr<LStream> stream = P3142_CreateHGlobalStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->getSize(), 0u);
    const std::string text(5000, 'x');
    // A single write of 5000 bytes must be taken whole, and write returns the byte count.
    EXPECT_EQ(stream->write(text.data(), static_cast<uint32_t>(text.size())), 5000u);
    EXPECT_EQ(stream->getSize(), 5000u);
    std::string back(5000, '\0');
    // The write leaves the position at the end, so a read without this rewind would return
    // nothing.
    stream->position(0);
    EXPECT_EQ(stream->read(back.data(), 5000), 5000u);
    EXPECT_EQ(back, text);
    EXPECT_EQ(stream->getSize(), 5000u) << "reading gives nothing away";
    stream->position(0);
    // A second rewind and read again return all 5000 bytes.
    EXPECT_EQ(stream->read(back.data(), 5000), 5000u);
}

TEST(XsltTest, OneShotTransformerEncodings)
{
    LDOMDocument source(false, true);
    // é fits in Latin-1 but € does not, so the Latin-1 run must handle each differently.
    source.loadXML(u"<r a='\u00e9'>caf\u00e9 \u20ac</r>");
    LDOMDocument style(false, false);
    style.loadXML(LWString::fromUtf8(kIdentity));
    LXslTransformer t;

    // In Latin-1, é is written as the single byte E9, and € is written as the character reference
    // &#8364; because it has no Latin-1 byte.
    LCharBuffer latin = t.transform(source, style, "ISO-8859-1");
    EXPECT_EQ(std::string(latin.c_str()),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r a=\"\xE9\">caf\xE9 &#8364;</r>\n");

    LCharBuffer utf16 = t.transform(source, style, "UTF-16");
    // The true byte count is kept, though UTF-16 text holds zero bytes.
    EXPECT_GT(utf16.length(), std::strlen(utf16.c_str()));
    LWString back = LWString::fromMultiByteCodePage(nullptr, 0);
    std::string bytes(utf16.c_str(), utf16.length());
    std::string decoded;
    // The output starts with the byte order mark FF FE, which marks UTF-16 little-endian.
    ASSERT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    // Starting after the mark, the low byte of each two-byte unit is taken. For ASCII text that
    // byte is the character itself, which is enough to find "<r a=".
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        decoded += bytes[i];
    EXPECT_NE(decoded.find("<r a="), std::string::npos) << decoded;

    // Without an encoding: the default code page's charset, written into the
    // stylesheet document.
    char charset[26];
    // A return of 0 means the charset of the default code page was found.
    ASSERT_EQ(UTC_GetIANACharset(0, 0, charset, sizeof charset), 0);
    LCharBuffer def = t.transform(source, style);
    // With no encoding given, the run writes that charset into the xsl:output element of the
    // stylesheet document itself.
    EXPECT_NE(u8(style.getXml()).find(std::string("encoding=\"") + charset + "\""), std::string::npos);
    EXPECT_NE(std::string(def.c_str()).find("<r a="), std::string::npos);

    // A stylesheet without xsl:output is left as it is.
    LDOMDocument plain(false, false);
    plain.loadXML(u"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                  u"<xsl:template match='/'><out><xsl:value-of select='/r'/></out></xsl:template></xsl:stylesheet>");
    std::string before = u8(plain.getXml());
    LCharBuffer p = t.transform(source, plain, "UTF-8");
    // With no xsl:output element there is nothing to write into, so the document keeps its text.
    EXPECT_EQ(u8(plain.getXml()), before);
    // With no xsl:output, the run writes an XML declaration naming UTF-8, and é and € appear as
    // UTF-8 bytes.
    EXPECT_EQ(std::string(p.c_str()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<out>caf\xC3\xA9 \xE2\x82\xAC</out>\n");
    // The node-level form gives the same bytes.
    LCharBuffer q = LDOMNode::transformNode(source, plain);
    EXPECT_EQ(std::string(q.c_str()), std::string(p.c_str()));
    // So does a stylesheet held as a wrapped document.
    XsltDomDocument wrapped(plain);
    LCharBuffer w = t.transform(source, wrapped, "UTF-8");
    EXPECT_EQ(std::string(w.c_str()), std::string(p.c_str()));
}

TEST(XsltTest, GuidsAndStreamText)
{
    std::set<std::string> seen;
    // Two GUID strings, each 32 uppercase hex digits. The set of size 2 shows that they differ.
    for (int i = 0; i < 2; ++i) {
        std::string g = u8(P3142_MakeGuidString());
        EXPECT_EQ(g.size(), 32u);
        EXPECT_EQ(g.find_first_not_of("0123456789ABCDEF"), std::string::npos) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 2u);

    LMemoryStream empty;
    // Starting at 99 shows that the consumer really received the size 0.
    uint32_t sizeSeen = 99;
    // The consumer stores the size it is given and returns 7 only when the buffer holds a
    // terminator at that size, otherwise -1.
    auto consumer = [](void* ctx, std::unique_ptr<char[]>& a, uint32_t size) -> int32_t {
        *static_cast<uint32_t*>(ctx) = size;
        return a[size] == '\0' ? 7 : -1;
    };
    // The consumer's return value is passed back. So 7 shows that even an empty stream yields a
    // buffer with a terminator at index 0.
    EXPECT_EQ(MSXMLDOM::readStreamText(&empty, &sizeSeen, consumer, false), 7);
    EXPECT_EQ(sizeSeen, 0u);
    // With no consumer, the call returns 0.
    EXPECT_EQ(MSXMLDOM::readStreamText(&empty, &sizeSeen, nullptr, false), 0);
}
