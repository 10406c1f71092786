// Documents, nodes, namespaces, XPath and loading.
#include <gtest/gtest.h>

#include <libxml/xmlmemory.h>
#include <libxml/xmlstring.h>

#include <string>
#include <vector>

#include "classlib/base/lexception.h"
#include "classlib/xml/com_error.h"
#include "classlib/xml/dom.h"
#include "platform/dqoz/dqoz.h"
#include "xml_test_util.h"

namespace {

// Two namespace URIs for the tests: kNs is the default of the element helper below, and kRd serves
// the runtime page elements and a second XPath prefix that matches no node.
const LWString kNs(u"urn:test:tsml");
const LWString kRd(u"urn:test:runtime");

// Creates an element through createElementNS from a qualified name but does not attach it; callers
// pass an empty LWString to get an element in no namespace.
LDOMElement element(LDOMDocument& d, const char16_t* name, const LWString& ns = kNs)
{
    return d.createElementNS(ns, LWString(name));
}

// Runs f and returns the code of the ComError it throws, or 0 when it returns normally; any other
// exception, such as LDOMException, passes out and fails the test.
uint32_t comCode(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ComError& e) {
        return e.code();
    }
    return 0;
}

}  // namespace

TEST(DomTest, BuildSerialiseReloadAndSearchWithNamespaces)
{
    // With true as second argument the document starts with an xml declaration node, so the
    // serialised text is expected to open with the declaration.
    LDOMDocument doc(false, true);
    LDOMElement root = element(doc, u"tsml:root");
    doc.appendChild(root);
    for (const char16_t* name : {u"NAME", u"CITY"}) {
        LDOMElement f = element(doc, u"tsml:field");
        LDOMAttribute a = doc.createAttribute(LWString(u"name"));
        f.setAttributeNode(a);
        a.setValue(LWString(name));  // set after attaching: changes the tree
        // The text holds '<', '&' and a non-ASCII letter: the first two must come out escaped, the
        // letter as plain UTF-8.
        f.appendChild(doc.createTextNode(LWString(u"a < b & \u00e9")));
        root.appendChild(f);
    }
    // The expected output below shows what these produce: an element whose only content is the
    // given text, and an option element that carries the name as an attribute and the value as
    // text.
    root.appendChild(P3142_CreateTsmlElement(doc, kNs, u"webroutine-title", u"{wd:webroutine-title()}"));
    root.appendChild(P3142_AddTsmlOption(doc, kNs, u"mode", u"fast"));

    std::string xml = u8(doc.getXml());
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << xml;
    EXPECT_NE(xml.find("<tsml:root xmlns:tsml=\"urn:test:tsml\">"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<tsml:field name=\"NAME\">a &lt; b &amp; \u00e9</tsml:field>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<tsml:webroutine-title>{wd:webroutine-title()}</tsml:webroutine-title>"), std::string::npos);
    EXPECT_NE(xml.find("<tsml:option name=\"mode\">fast</tsml:option>"), std::string::npos) << xml;
    // Only the one declaration; no xmlns repeated on the children.
    EXPECT_EQ(xml.find("<?xml", 1), std::string::npos);
    // Searching again past the first "xmlns" must find nothing, so the namespace is declared once,
    // on the root only.
    EXPECT_EQ(xml.find("xmlns", xml.find("xmlns") + 1), std::string::npos) << xml;

    LDOMDocument again(false, false);
    again.loadXML(doc.getXml());
    // The declarations are split by two blanks and use one single-quoted and one double-quoted
    // value, so both quote styles and extra spacing are accepted.
    again.setProperty(LDOMProperty_SelectionNamespaces, u"xmlns:t='urn:test:tsml'  xmlns:r=\"urn:test:runtime\"");
    LDOMNodeList fields = again.selectNodes(u"//t:field");
    // item() counts from 0: item(1) is the second field, CITY, and item(2) lies past the end and
    // gives a null node instead of throwing.
    ASSERT_EQ(fields.getLength(), 2);
    EXPECT_EQ(u8(fields.item(1).getAttributes().getNamedItem(u"name").getNodeValue()), "CITY");
    EXPECT_TRUE(fields.item(2).isNull());
    // Selecting text() returns the text node itself, whose value is the unescaped text that went
    // in.
    LDOMNode city = again.selectSingleNode(u"/t:root/t:field[@name='CITY']/text()");
    EXPECT_EQ(u8(city.getNodeValue()), "a < b & \u00e9");
    EXPECT_TRUE(again.selectSingleNode(u"//t:nothing").isNull());
    EXPECT_EQ(again.selectNodes(u"//r:none").getLength(), 0);
    // The tag-name search matches the name as written.
    EXPECT_EQ(again.getElementsByTagName(u"any", u"tsml:field").getLength(), 2);
    // An empty first argument gives the same count as "any", so that argument does not narrow this
    // search.
    EXPECT_EQ(again.getElementsByTagName(LWString(), u"tsml:field").getLength(), 2);
}

TEST(DomTest, XPathErrorsAndProperties)
{
    LDOMDocument doc(false, false);
    // The document declares p, but the selection namespaces do not, so the query below must throw
    // with code 80004005 at the start of its message.
    doc.loadXML(u"<a xmlns:p='urn:p'><p:b/></a>");
    try {
        doc.selectNodes(u"//p:b");
        FAIL() << "undeclared prefix accepted";
    } catch (const LDOMException& e) {
        EXPECT_EQ(std::string(e.message()).rfind("Code=80004005\n", 0), 0u) << e.message();
    }
    EXPECT_THROW(doc.selectNodes(u"//a[@"), LDOMException);
    // count() yields a number, not a node, so selectSingleNode refuses it.
    EXPECT_THROW(doc.selectSingleNode(u"count(//a)"), LDOMException);
    doc.setProperty(LDOMProperty_SelectionNamespaces, u"xmlns:q='urn:p'");
    try {
        // Only LDOMProperty_SelectionNamespaces is a known property; 2 is refused by name.
        doc.setProperty(2, u"xmlns:z='urn:z'");
        FAIL();
    } catch (const LDOMException& e) {
        EXPECT_STREQ(e.message(), "Invalid property name");
    }
    EXPECT_EQ(doc.selectNodes(u"//q:b").getLength(), 1);  // the earlier namespaces stay in force
    // A declaration with no value is malformed and throws; the earlier mapping is expected to stay
    // as before.
    EXPECT_THROW(doc.setProperty(LDOMProperty_SelectionNamespaces, u"xmlns:q="), LDOMException);
}

TEST(DomTest, EmptyFacadesAndGroups)
{
    // A default-constructed node wraps nothing: reading through it raises ComError E_POINTER_,
    // while appendChild reports the same code as an LDOMException whose message starts with the
    // code and its meaning.
    LDOMNode empty;
    EXPECT_EQ(comCode([&] { empty.getNodeName(); }), lcom::E_POINTER_);
    try {
        empty.appendChild(LDOMNode());
        FAIL();
    } catch (const LDOMException& e) {
        EXPECT_EQ(std::string(e.message()).rfind("Code=80004003\nCode meaning=Invalid pointer\n", 0), 0u);
    }
    LDOMDocument doc(false, false);
    // An empty LWString as namespace gives an element in no namespace.
    LDOMElement e = element(doc, u"e", LWString());
    EXPECT_TRUE(e.getFirstChild().isNull());
    EXPECT_EQ(comCode([&] { e.getFirstChild().getNodeName(); }), lcom::E_POINTER_);
    EXPECT_THROW(e.appendChild(LDOMNode()), LDOMException);
    EXPECT_EQ(e.getChildNodes().getLength(), 0);
    EXPECT_TRUE(e.getChildNodes().item(0).isNull());
    // A typed facade over the wrong node type.
    LDOMText t = doc.createTextNode(u"x");
    // The element facade accepts a text node at construction; the failure only comes when an
    // element call is made through it.
    LDOMElement notElement(t);
    try {
        notElement.setAttributeNode(doc.createAttribute(u"a"));
        FAIL();
    } catch (const LDOMException& ex) {
        EXPECT_NE(std::string(ex.message()).find("Code=80004003"), std::string::npos);
    }
    // The attribute facade over an element fails the same way when its value is set.
    EXPECT_THROW(LDOMAttribute(LDOMNode(e)).setValue(u"v"), LDOMException);
    // Attribute maps of text nodes are empty; using one raises the error.
    LDOMNamedNodeMap none = t.getAttributes();
    // A text node has no attribute map, so the map facade is null and any lookup through it raises
    // E_POINTER_.
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(comCode([&] { none.getNamedItem(u"a"); }), lcom::E_POINTER_);
    // Elements have no value.
    EXPECT_EQ(comCode([&] { XsltDomNode(LDOMNode(e)).getNodeValue(); }), lcom::DISP_E_TYPEMISMATCH_);
    // An element does have a map, so looking up a missing name just gives a null node.
    EXPECT_TRUE(XsltDomNode(LDOMNode(e)).getAttributes().getNamedItem(u"missing").isNull());
    // setData never throws: on an element it silently changes nothing.
    LDOMCharacterData wrong(e);
    EXPECT_NO_THROW(wrong.setData(u"text"));
    LDOMCDATASection cdata = doc.createCDATASection(u"x");
    // The "]]>" cannot end the section here: the data is stored and read back exactly as given.
    cdata.setData(u"a]]>b");
    EXPECT_EQ(u8(cdata.getNodeValue()), "a]]>b");
}

// A new element or attribute takes only an XML name: one that is none
// (a blank in it, a digit first, an empty prefix or local part, a quote)
// raises the COM error, as the parser's createNode refuses it, instead of
// giving a document whose text no parser reads back. A name that is one is
// taken, and the document's text reads back.
TEST(DomTest, ElementAndAttributeNamesAreXmlNames)
{
    // Each row names an element or attribute and the COM code expected; the empty attribute name
    // alone gets E_INVALIDARG_ instead of E_FAIL_.
    const struct {
        const char16_t* name;
        bool attribute;
        uint32_t code;  // 0 when taken
    } rows[] = {
        {u"a b", false, lcom::E_FAIL_},     {u"1x", false, lcom::E_FAIL_},      {u"p:", false, lcom::E_FAIL_},
        {u":a", false, lcom::E_FAIL_},      {u"a:b:c", false, lcom::E_FAIL_},   {u"<x", false, lcom::E_FAIL_},
        {u"a=\"b", true, lcom::E_FAIL_},    {u"a b", true, lcom::E_FAIL_},      {u"", true, lcom::E_INVALIDARG_},
        {u"tsml:root", false, 0},           {u"_x-1.y", false, 0},              {u"\u00e9l\u00e9ment", false, 0},
        {u"xml:lang", true, 0},             {u"name", true, 0},
    };
    // A fresh document per row keeps a refused name from touching the next row's document.
    for (const auto& row : rows) {
        SCOPED_TRACE(u8(LWString(row.name)));
        LDOMDocument doc(false, false);
        LDOMElement root = element(doc, u"r", LWString());
        doc.appendChild(root);
        // Element rows append a new element in a namespace to the root; attribute rows create,
        // attach and then set a value, so a refusal may arise at any of these steps.
        const uint32_t code = comCode([&] {
            if (!row.attribute) {
                root.appendChild(element(doc, row.name, LWString(u"urn:test:n")));
                return;
            }
            LDOMAttribute a = doc.createAttribute(LWString(row.name));
            root.setAttributeNode(a);
            a.setValue(LWString(u"v"));
        });
        EXPECT_EQ(code, row.code);
        // Whether the name was taken or refused, the document's text must parse back: a refused
        // name leaves nothing in the tree.
        LDOMDocument again;
        EXPECT_NO_THROW(again.loadXML(doc.getXml())) << u8(doc.getXml());
    }
}

TEST(DomTest, ChildrenInsertRemoveAndLiveList)
{
    LDOMDocument doc(false, false);
    LDOMElement root = element(doc, u"r", LWString());
    doc.appendChild(root);
    LDOMElement b = element(doc, u"b", LWString());
    root.appendChild(b);
    LDOMElement a = element(doc, u"a", LWString());
    // insertBefore puts a ahead of b, giving the order a, b once c is appended.
    root.insertBefore(a, b);
    LDOMElement c = element(doc, u"c", LWString());
    root.insertBefore(c, LDOMNode());  // empty reference appends
    EXPECT_EQ(u8(root.getXml()), "<r><a/><b/><c/></r>");
    // Two text nodes side by side stay two nodes, both usable.
    LDOMText t1 = doc.createTextNode(u"x");
    LDOMText t2 = doc.createTextNode(u"y");
    b.appendChild(t1);
    b.appendChild(t2);
    // Both nodes are changed after being attached; each keeps its own data, so the element holds
    // two children that serialise as "12".
    t1.setData(u"1");
    t2.setData(u"2");
    EXPECT_EQ(b.getChildNodes().getLength(), 2);
    EXPECT_EQ(u8(b.getXml()), "<b>12</b>");
    // A node cannot go into its own subtree; a second root is refused.
    EXPECT_THROW(b.appendChild(root), LDOMException);
    EXPECT_THROW(doc.appendChild(element(doc, u"second", LWString())), LDOMException);

    // The list is taken before the removals and is live: its length follows them from 3 to 2 to 0
    // without being fetched again.
    LDOMNodeList kids = root.getChildNodes();
    EXPECT_EQ(kids.getLength(), 3);
    LDOMNode removed = root.removeChild(a);
    EXPECT_EQ(kids.getLength(), 2);
    EXPECT_EQ(u8(removed.getNodeName()), "a");
    root.removeChildren();
    EXPECT_EQ(kids.getLength(), 0);
    EXPECT_EQ(u8(root.getXml()), "<r/>");
    // Clearing an element that is already empty is not an error.
    EXPECT_NO_THROW(root.removeChildren());
    // Removed nodes stay usable and can go back in.
    EXPECT_EQ(u8(b.getXml()), "<b>12</b>");
    root.appendChild(b);
    // The document's text ends with a newline, an element's text does not; this document has no
    // declaration, so the root comes first.
    EXPECT_EQ(u8(doc.getXml()), "<r><b>12</b></r>\n");
    // a was removed above, so it is no longer a child and the removal throws.
    EXPECT_THROW(root.removeChild(a), LDOMException);
}

TEST(DomTest, AttributesReplaceAndRemove)
{
    LDOMDocument doc(false, false);
    LDOMElement e = element(doc, u"e", LWString());
    LDOMAttribute first = doc.createAttribute(u"k");
    first.setValue(u"1 & \"2\"");
    // A null result means no attribute of that name was there to be replaced.
    EXPECT_TRUE(e.setAttributeNode(first).isNull());
    LDOMAttribute second = doc.createAttribute(u"k");
    second.setValue(u"2");
    // Setting a second attribute with the same name returns the one it replaced, the very node
    // first.
    LDOMAttribute replaced = e.setAttributeNode(second);
    EXPECT_TRUE(replaced.sameNode(first));
    EXPECT_EQ(u8(e.getXml()), "<e k=\"2\"/>");
    // The replaced attribute keeps its own value after it leaves the element.
    EXPECT_EQ(u8(replaced.getNodeValue()), "1 & \"2\"");
    // Values are taken literally: no entity references are interpreted.
    second.setValue(u"&amp;");
    EXPECT_EQ(u8(e.getAttributes().getNamedItem(u"k").getNodeValue()), "&amp;");
    LDOMAttribute gone = e.removeAttributeNode(second);
    EXPECT_EQ(u8(e.getXml()), "<e/>");
    // An attribute already removed from e cannot be removed again.
    EXPECT_THROW(e.removeAttributeNode(gone), LDOMException);
    e.setAttributeNode(first);
    LDOMElement other = element(doc, u"o", LWString());
    EXPECT_THROW(other.setAttributeNode(first), LDOMException);  // in use elsewhere
}

TEST(DomTest, FragmentsAndNodesMoveAcrossDocuments)
{
    // The target has a declaration; the nodes moved into it come from documents that are destroyed
    // before they are used again.
    LDOMDocument target(false, true);
    LDOMElement root = element(target, u"rd:page", kRd);
    target.appendChild(root);
    // Handles declared outside the inner scope, so they outlive the source document.
    LDOMElement kept;
    LDOMText keptText;
    {
        LDOMDocument source(false, true);
        LDOMDocumentFragment frag = source.createDocumentFragment();
        LDOMElement f1 = element(source, u"rd:field", kRd);
        keptText = source.createTextNode(u"one");
        f1.appendChild(keptText);
        frag.appendChild(f1);
        frag.appendChild(element(source, u"tsml:x", kNs));
        kept = f1;
        // Appending a fragment moves its children into the target and leaves the fragment empty,
        // as checked next.
        root.appendChild(frag);
        EXPECT_EQ(frag.getChildNodes().getLength(), 0);
        // The source document goes away here; the moved nodes live on.
    }
    // The handles still work after their source document is gone and change the target's tree.
    keptText.setData(u"changed");
    kept.setAttributeNode(target.createAttribute(u"n"));
    std::string xml = u8(target.getXml());
    // rd is declared on the page element; tsml:x brings its own declaration, as no ancestor in the
    // target declares that namespace.
    EXPECT_NE(xml.find("<rd:page xmlns:rd=\"urn:test:runtime\"><rd:field n=\"\">changed</rd:field>"), std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<tsml:x xmlns:tsml=\"urn:test:tsml\"/>"), std::string::npos) << xml;

    // A single node moved out of a loaded document, which is then dropped.
    LDOMNode moved;
    {
        LDOMDocument loaded;
        loaded.loadXML(u"<doc><item id='7'>seven</item></doc>");
        moved = loaded.selectSingleNode(u"/doc/item");
        root.appendChild(moved);
        // Moving the node removes it from the loaded document, which is left with an empty root.
        EXPECT_EQ(u8(loaded.getXml()), "<doc/>\n");
    }
    EXPECT_EQ(u8(moved.getXml()), "<item id=\"7\">seven</item>");
    // A deep clone copies attributes and the text child; a shallow clone keeps the attributes
    // only.
    LDOMNode clone = moved.cloneNode(true);
    LDOMNode shallow = moved.cloneNode(false);
    EXPECT_EQ(u8(clone.getXml()), "<item id=\"7\">seven</item>");
    EXPECT_EQ(u8(shallow.getXml()), "<item id=\"7\"/>");
}

TEST(DomTest, DeclarationAndWhitespace)
{
    LDOMDocument with(false, true);
    // A declaration counts as the document's first child, named "xml"; without it the document has
    // no children.
    EXPECT_EQ(with.getChildNodes().getLength(), 1);
    EXPECT_EQ(u8(with.getFirstChild().getNodeName()), "xml");
    LDOMDocument without(false, false);
    EXPECT_EQ(without.getChildNodes().getLength(), 0);

    LDOMDocument doc;
    // The default constructor is used for loading; the declaration is kept as the first child
    // after loading.
    doc.loadXML(
        u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>\n  <b> x </b>\n  <c xml:space='preserve'>  </c>\n</a>");
    EXPECT_EQ(u8(doc.getFirstChild().getNodeName()), "xml");
    LDOMNode a = doc.selectSingleNode(u"/a");
    // Whitespace-only text between elements is dropped, leaving b and c, while " x " in b and the
    // blanks under xml:space='preserve' in c are kept.
    EXPECT_EQ(a.getChildNodes().getLength(), 2);
    EXPECT_EQ(u8(a.getXml()), "<a><b> x </b><c xml:space=\"preserve\">  </c></a>");
}

TEST(DomTest, BadInputGivesClearExceptions)
{
    ScratchDir dir;
    LDOMDocument doc;
    try {
        doc.loadXML(u"<a>\n<b></a>");
        FAIL();
    } catch (const LDOMException& e) {
        std::string m = e.message();
        EXPECT_NE(m.find("line 2"), std::string::npos) << m;
        EXPECT_NE(m.find("column"), std::string::npos) << m;
        EXPECT_EQ(m.find("Code="), std::string::npos) << m;  // the parser's reason, not the failure text
    }
    try {
        // A missing file gives the system's error text in the message.
        doc.load(LWString::fromUtf8(dir.file("missing.xml").c_str()));
        FAIL();
    } catch (const LDOMException& e) {
        EXPECT_NE(std::string(e.message()).find("No such file or directory"), std::string::npos) << e.message();
    }
    std::string bad = dir.write("bad.xml", "<root>\n  <x attr=oops/>\n</root>\n");
    try {
        doc.load(LWString::fromUtf8(bad.c_str()));
        FAIL();
    } catch (const LDOMException& e) {
        EXPECT_NE(std::string(e.message()).find("line 2"), std::string::npos) << e.message();
        EXPECT_NE(std::string(e.message()).find("bad.xml"), std::string::npos) << e.message();
    }
    // The file starts with the UTF-7 byte order mark, which must be named in the message instead
    // of being parsed.
    std::string utf7 = dir.write("utf7.xml", "+/v8-<a/>");
    try {
        doc.load(LWString::fromUtf8(utf7.c_str()));
        FAIL();
    } catch (const LDOMException& e) {
        EXPECT_NE(std::string(e.message()).find("UTF-7"), std::string::npos) << e.message();
    }
    // After the failures the document still works.
    doc.loadXML(u"<ok/>");
    EXPECT_EQ(u8(doc.getXml()), "<ok/>\n");
}

TEST(DomTest, UnpairedSurrogateIsAClearErrorNamingTheNode)
{
    LDOMDocument doc(false, false);
    auto failure = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const LDOMException& e) {
            return e.message();
        } catch (const ComError& e) {
            return comErrorText(e).c_str();
        }
        return "no failure";
    };
    // The literal is split so the hex escape stops at D83D; "cd" would otherwise be read as more
    // hex digits. The surrogate sits at character 3, counting from 1.
    const LWString lone(u"ab\xD83D"
                        u"cd");
    std::string m = failure([&] { doc.createTextNode(lone); });
    EXPECT_NE(m.find("The text of a new text node holds an unpaired UTF-16 surrogate (0xD83D) at character 3."),
              std::string::npos)
        << m;
    LDOMElement e = element(doc, u"tsml:e");
    doc.appendChild(e);
    LDOMAttribute a = doc.createAttribute(u"name");
    a.setValue(u"kept");
    e.setAttributeNode(a);
    // The lone surrogate is refused when it is set, and the attribute keeps its earlier value
    // "kept".
    m = failure([&] { a.setValue(lone); });
    EXPECT_NE(m.find("The value of attribute 'name' holds"), std::string::npos) << m;
    EXPECT_EQ(u8(a.getNodeValue()), "kept");
    // After "<a>" the lone low surrogate is character 4 of the text to load.
    m = failure([&] { doc.loadXML(u"<a>\xDC00</a>"); });
    EXPECT_NE(m.find("The XML text to load holds an unpaired UTF-16 surrogate (0xDC00) at character 4."),
              std::string::npos)
        << m;
    // A pair is one character and passes.
    EXPECT_EQ(u8(doc.createTextNode(u"\U0001F600").getNodeValue()), "\xF0\x9F\x98\x80");
}

// Character data XML 1.0 cannot hold in any form is refused where it
// enters the tree, naming the place and the character; what it can hold
// (tab, line ends, DEL, U+FFFD) is written and read back as given.
TEST(DomTest, CharactersNoXmlDocumentCanHoldAreRefusedWhereTheyEnter)
{
    LDOMDocument doc(false, false);
    LDOMElement root = element(doc, u"r", LWString());
    doc.appendChild(root);
    LDOMText kept = doc.createTextNode(u"kept");
    root.appendChild(kept);
    LDOMAttribute attr = doc.createAttribute(u"v");
    attr.setValue(u"kept");
    root.setAttributeNode(attr);
    const auto failure = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const LDOMException& e) {
            return e.message();
        } catch (const ComError& e) {
            return comErrorText(e).c_str();
        }
        return "no failure";
    };
    const struct {
        const char* what;
        std::function<void()> call;
        const char* message;
    } rows[] = {
        {"a text node holding U+0001", [&] { doc.createTextNode(u"a\x01" u"b"); },
         "The text of a new text node holds a character no XML document can hold (0x0001) at character 2."},
        {"a text node holding U+FFFE", [&] { doc.createTextNode(u"\xFFFE"); },
         "The text of a new text node holds a character no XML document can hold (0xFFFE) at character 1."},
        {"a CDATA section holding U+001F", [&] { doc.createCDATASection(u"ab\x1F"); },
         "The text of a new CDATA section holds a character no XML document can hold (0x001F) at character 3."},
        {"an attribute's value holding U+0002", [&] { attr.setValue(u"q\x02"); },
         "The value of attribute 'v' holds a character no XML document can hold (0x0002) at character 2."},
        {"a text node's new value holding U+000B", [&] { kept.setNodeValue(u"\x0B"); },
         "The new text of the #text node in element 'r' holds a character no XML document can hold (0x000B)"},
        {"a text node's new value holding U+FFFF", [&] { kept.setNodeValue(u"x\xFFFF"); },
         "holds a character no XML document can hold (0xFFFF) at character 2."},
    };
    // Each call is expected to fail with its message; the text after the last row checks that the
    // node and attribute values set before are unchanged.
    for (const auto& row : rows) {
        const std::string m = failure(row.call);
        EXPECT_NE(m.find(row.message), std::string::npos) << row.what << ": " << m;
    }
    // what was there stays, and what XML can hold goes in as it is
    EXPECT_EQ(u8(kept.getNodeValue()), "kept");
    EXPECT_EQ(u8(attr.getNodeValue()), "kept");
    // Tab, line feed, carriage return, DEL and U+FFFD are all characters XML 1.0 allows, so they
    // go into the tree as given.
    const LWString allowed(u"t\tl\nc\rd\x7F" u"r\xFFFD");
    root.appendChild(doc.createTextNode(allowed));
    attr.setValue(allowed);
    LDOMDocument back(false, false);
    back.loadXML(doc.getXml());
    // XML 1.0 turns literal tabs and line ends in attribute values into spaces when read, so
    // equality here shows they are written in a form that survives the reload.
    EXPECT_EQ(u8(back.selectSingleNode(u"/r/@v").getNodeValue()), u8(allowed));
}

TEST(DomTest, ExternalResourcesAreReadOnlyWhenAllowed)
{
    ScratchDir dir;
    dir.write("secret.txt", "SECRET");
    dir.write("types.dtd", "<!ENTITY e 'from the type'>");
    // Three files: an internal entity that names a local file, one whose entity comes from an
    // external DTD, and one that names a network address.
    const std::string entity = dir.write("entity.xml", "<!DOCTYPE a [<!ENTITY e SYSTEM 'secret.txt'>]><a>&e;</a>");
    const std::string type = dir.write("type.xml", "<!DOCTYPE a SYSTEM 'types.dtd'><a>&e;</a>");
    const std::string net = dir.write("net.xml", "<!DOCTYPE a [<!ENTITY e SYSTEM 'http://127.0.0.1:9/x'>]><a>&e;</a>");
    // Returns the serialised /a element, or the exception's message when loading fails, so both
    // outcomes can be compared as strings.
    auto load = [](const std::string& path, bool externals) -> std::string {
        try {
            LDOMDocument doc;
            if (externals)
                doc.setResolveExternals(true);
            doc.load(LWString::fromUtf8(path.c_str()));
            return u8(doc.selectSingleNode(u"/a").getXml());
        } catch (const LDOMException& e) {
            return e.message();
        }
    };
    // Without externals the message names the resolved path of the file it did not read.
    EXPECT_EQ(load(entity, false)
                  .rfind("The document refers to the external resource '" + dir.file("secret.txt") +
                             "', which is not read: external resources are not allowed",
                         0),
              0u)
        << load(entity, false);
    // The external DTD is not read, so e is undeclared and the message says so.
    EXPECT_EQ(load(type, false).rfind("The document uses the entity 'e', which no document type that was read", 0), 0u)
        << load(type, false);
    EXPECT_EQ(load(entity, true), "<a>SECRET</a>");
    EXPECT_EQ(load(type, true), "<a>from the type</a>");
    // Even with externals allowed, a network address is refused, not fetched.
    EXPECT_NE(load(net, true).find("nothing is fetched from the network"), std::string::npos) << load(net, true);
    // Text follows the same rules; internal entities are replaced, within
    // the parser's limits on their expansion.
    LDOMDocument doc;
    // Text loaded with loadXML follows the same rule: external entities are refused by default.
    EXPECT_THROW(doc.loadXML(u"<!DOCTYPE a [<!ENTITY e SYSTEM '/etc/hostname'>]><a>&e;</a>"), LDOMException);
    doc.loadXML(u"<!DOCTYPE a [<!ENTITY e 'in'>]><a>&e;&amp;</a>");
    EXPECT_EQ(u8(doc.selectSingleNode(u"/a").getXml()), "<a>in&amp;</a>");
    // Builds ten nested entities: a0 has 10 characters and each a_i holds ten references to
    // a_(i-1), so a9 would expand to 10^10 characters, which the parser's limits must refuse.
    std::u16string laughs = u"<!DOCTYPE l [<!ENTITY a0 'aaaaaaaaaa'>";
    for (int i = 1; i <= 9; ++i) {
        // u'0' + i gives the digit character for i, which is under 10 throughout.
        laughs += u"<!ENTITY a" + std::u16string(1, u'0' + i) + u" '";
        for (int k = 0; k < 10; ++k)
            laughs += u"&a" + std::u16string(1, u'0' + i - 1) + u";";
        laughs += u"'>";
    }
    laughs += u"]><l>&a9;</l>";
    EXPECT_THROW(doc.loadXML(LWString(laughs.c_str())), LDOMException);
}

TEST(DomTest, LargeTextNodeLoadsFromTextAsFromFile)
{
    ScratchDir dir;
    // 12 << 20 is 12,582,912 characters in a single text node; the declared ISO-8859-1 encoding
    // applies to the file, while the text form is handed over as UTF-16.
    const std::string xml = "<?xml version='1.0' encoding='ISO-8859-1'?><a>" + std::string(12 << 20, 'x') + "</a>";
    LDOMDocument fromText, fromFile;
    fromText.loadXML(LWString::fromUtf8(xml.c_str()));
    fromFile.load(LWString::fromUtf8(dir.write("big.xml", xml).c_str()));
    // Both loads must give the full length in UTF-16 units, so neither path truncates a large
    // node.
    EXPECT_EQ(fromText.selectSingleNode(u"/a").getFirstChild().getNodeValue().length(), 12 << 20);
    EXPECT_EQ(fromFile.selectSingleNode(u"/a").getFirstChild().getNodeValue().length(), 12 << 20);
}

TEST(DomTest, FilesWithEachByteOrderMark)
{
    ScratchDir dir;
    // The text mixes two-byte and three-byte UTF-8 letters with an emoji that takes a surrogate
    // pair in UTF-16.
    const std::u16string text = u"<r a=\"\u00e9\u20ac\">gr\u00fc\u00df \U0001F600</r>";
    std::string utf8 = LWString(text.c_str()).toUtf8();
    // Writes each UTF-16 unit as two bytes in the requested order; a surrogate pair stays two
    // units.
    auto utf16 = [&](bool big) {
        std::string out;
        for (char16_t c : text) {
            char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
            out += big ? hi : lo;
            out += big ? lo : hi;
        }
        return out;
    };
    // Joins each surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600, then writes four bytes per point.
    auto utf32 = [&](bool big) {
        std::string out;
        std::u32string wide;
        for (size_t i = 0; i < text.size(); ++i) {
            char32_t c = text[i];
            if (c >= 0xD800 && c < 0xDC00)
                c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
            for (int k = 0; k < 4; ++k) {
                int shift = big ? (3 - k) * 8 : k * 8;
                out += static_cast<char>((c >> shift) & 0xFF);
            }
        }
        return out;
    };
    // One file without a mark and one per byte order mark; all of them must read back to the same
    // UTF-8 serialisation.
    const std::pair<std::string, std::string> files[] = {
        {"none.xml", utf8},
        {"utf8.xml", "\xEF\xBB\xBF" + utf8},
        {"utf16le.xml", std::string("\xFF\xFE", 2) + utf16(false)},
        {"utf16be.xml", std::string("\xFE\xFF", 2) + utf16(true)},
        {"utf32le.xml", std::string("\xFF\xFE\x00\x00", 4) + utf32(false)},
        {"utf32be.xml", std::string("\x00\x00\xFE\xFF", 4) + utf32(true)},
    };
    for (const auto& [name, bytes] : files) {
        LDOMDocument doc;
        doc.load(LWString::fromUtf8(dir.write(name, bytes).c_str()));
        LDOMNode r = doc.selectSingleNode(u"/r");
        ASSERT_FALSE(r.isNull()) << name;
        EXPECT_EQ(u8(r.getXml()), utf8) << name;
    }
}

TEST(DomTest, StylesheetFacades)
{
    // Loaded through the plain document facade; the two stylesheet facades below are built over
    // this same document.
    LDOMDocument doc(true, true);
    doc.loadXML(u"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                u"<xsl:output encoding='iso-8859-1'/><xsl:template match='/'/></xsl:stylesheet>");
    // slot starts null and is then given shared, so both facades refer to doc.
    XsltDomDocument shared(doc);
    XsltDomDocument slot;
    EXPECT_TRUE(slot.isNull());
    slot = shared;
    // The namespaces are set on doc, yet the queries through slot resolve xsl, since they work on
    // the same document.
    doc.setProperty(LDOMProperty_SelectionNamespaces, u"xmlns:xsl='http://www.w3.org/1999/XSL/Transform'");
    XsltDomNode output = slot.selectSingleNode(u"/xsl:stylesheet/xsl:output");
    ASSERT_FALSE(output.isNull());
    EXPECT_EQ(u8(output.getAttributes().getNamedItem(u"encoding").getNodeValue()), "iso-8859-1");
    XsltDomNode root = slot.selectSingleNode(u"/xsl:stylesheet");
    // ref() gives the node behind the stylesheet facade, so the plain node facade can read its
    // name.
    EXPECT_EQ(u8(LDOMNode(root.getFirstChild().ref()).getNodeName()), "xsl:output");
    EXPECT_TRUE(output.getFirstChild().isNull());
    EXPECT_THROW(slot.selectSingleNode(u"/nope:x"), LDOMException);
    // Both facades see one document: a change through one shows in the other.
    LDOMAttribute(LDOMNode(output.getAttributes().getNamedItem(u"encoding").ref())).setValue(u"UTF-8");
    // The change made through the plain facades shows in doc's text, as it is one tree.
    EXPECT_NE(u8(doc.getXml()).find("encoding=\"UTF-8\"/>"), std::string::npos);
}

// libxml2 and libxslt take their memory as the library's C blocks do: the
// tests' failure reaches their allocations and is noted for the job (which
// then ends with the out-of-storage message at its next step), and the
// block is still given, from the memory the note hands back: their code
// does not all survive a block refused in the middle of its work.
TEST(DomTest, TheXmlLibrariesTakeTheirMemoryAsTheLibraryDoes)
{
    // Done once before the cases, so that setting up the library is not what the armed failure
    // hits.
    MSXMLDOM::initXmlLibrary();
    struct Case {
        const char* what;
        bool (*given)();
    };
    // Three paths: a raw libxml2 block, a string copied by libxml2, and a full parse through the
    // document facade.
    const std::vector<Case> cases = {
        {"a block of libxml2",
         [] {
             void* block = xmlMalloc(16);
             xmlFree(block);
             return block != nullptr;
         }},
        {"a text copied by libxml2",
         [] {
             xmlChar* copy = xmlStrdup(BAD_CAST "text");
             const bool given = copy != nullptr && xmlStrEqual(copy, BAD_CAST "text");
             xmlFree(copy);
             return given;
         }},
        {"a document parsed",
         [] {
             LDOMDocument doc(false, false);
             doc.loadXML(u"<a><b>text</b></a>");
             return doc.getXml().toUtf8().find("<b>text</b>") != std::string::npos;
         }},
    };
    for (const Case& c : cases) {
        // The note is cleared per case, so the count checked below belongs to that case alone.
        DosForgetOutOfStorage();
        DosFailAllocationAfter(1);
        bool given = false;
        EXPECT_NO_THROW(given = c.given()) << c.what;
        // Disarmed before the checks, so the test framework's own allocations are not refused.
        DosFailAllocationAfter(0);
        EXPECT_TRUE(given) << c.what << ": the block was not given";
        // Exactly one refusal must have been noted, even though the case got its block.
        EXPECT_EQ(DosQueryOutOfStorage(), 1) << c.what << ": the failure did not reach it";
    }
    DosForgetOutOfStorage();
}
