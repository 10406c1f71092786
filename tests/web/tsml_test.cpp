// The TSML document model and its element builders, the JSON list, the
// weblet information and the reads of weblet stylesheets.
#include <gtest/gtest.h>

#include <string>

#include "classlib/base/lexception.h"
#include "web/tsml/layout_inspect.h"
#include "web/tsml/tsml_names.h"
#include "web/tsml/tsml_node.h"
#include "web/wam/web_support.h"

namespace {

// A compact form of a node: name, [attributes], ="text", {children}.
std::string shape(const LDOMNode& n)
{
    // Prints a node as one compact line so a test can compare a whole subtree with a single
    // string. Text and CDATA nodes print as ="text". Elements print their name, then each
    // attribute as [name=value] in document order, then their non-empty children joined by commas
    // inside braces. For example, a tsml:type element holding the text packed prints as
    // tsml:type{="packed"}.
    xmlNodePtr x = n.raw();
    // CDATA prints exactly like text, so shape cannot tell a script in CDATA from a plain text;
    // the test at 463 checks the CDATA form through the document's XML instead.
    if (x->type == XML_TEXT_NODE || x->type == XML_CDATA_SECTION_NODE) {
        const std::string text = n.getNodeValue().toUtf8();
        // An empty text gives "", and the caller at 255 drops it, so an element whose only child
        // is an empty text prints as its bare name.
        return text.empty() ? "" : "=\"" + text + "\"";
    }
    std::string s = n.getNodeName().toUtf8();
    // The attributes are read straight from the libxml2 node's property list, in the order they
    // were set, which the bracketed groups in every expected string depend on.
    for (xmlAttrPtr a = x->properties; a; a = a->next) {
        // xmlNodeGetContent allocates a new string holding the attribute's value; it is released
        // with xmlFree once it has been appended.
        xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
        s += std::string("[") + reinterpret_cast<const char*>(a->name) + "=" + reinterpret_cast<const char*>(v) + "]";
        xmlFree(v);
    }
    std::string children;
    // Each raw child is wrapped back into an LDOMNode so the recursion can use getNodeValue and
    // getNodeName as at the top level.
    for (xmlNodePtr c = x->children; c; c = c->next) {
        const std::string child = shape(LDOMNode(MSXMLDOM::NodeRef(c)));
        if (!child.empty())
            children += (children.empty() ? "" : ",") + child;
    }
    // The braces are written only when some child printed something. For example, an empty
    // tsml:default-theme prints as just tsml:default-theme, which several expectations below rely
    // on.
    return children.empty() ? s : s + "{" + children + "}";
}

// Names each direct child, space-separated and in document order; the tests use it to check the
// order of the sections under tsml:data.
std::string children(const LDOMNode& n)
{
    std::string s;
    for (xmlNodePtr c = n.raw()->children; c; c = c->next)
        s += (s.empty() ? "" : " ") + LDOMNode(MSXMLDOM::NodeRef(c)).getNodeName().toUtf8();
    return s;
}

// Builds a field record for the factories. Every field made here has mode 2 and usedFor 3, and
// digits and decimals default to 0 for types that have none.
TsmlFieldRecord field(const char* name, char type, uint32_t length, int16_t digits = 0, int16_t decimals = 0)
{
    TsmlFieldRecord f;
    f.name = name;
    f.type = static_cast<unsigned char>(type);
    f.length = length;
    f.totalDigits = digits;
    f.decimals = decimals;
    f.mode = 2;
    f.usedFor = 3;
    return f;
}

// Starts from a zero-initialised ListInfo. snprintf bounds the name to szName and always ends it
// with a nul; ulMapFor is fixed at 2 for every list made here.
ListInfo list(const char* name, uint32_t inlineSetting, uint32_t mode = 2, uint32_t format = 0)
{
    ListInfo l{};
    std::snprintf(l.szName, sizeof l.szName, "%s", name);
    l.ulMapFor = 2;
    l.ulMode = mode;
    l.ulInline = inlineSetting;
    l.ulOutputFormat = format;
    return l;
}

// Makes one FieldWebletInfo per application name, all with technology HTML and the same
// modification id. Because the entries live in a set, they come out in the set's order, as the
// expectation at 496 shows with DESKTOP before MOBILE.
TechServiceSet serviceSet(const char* name, std::initializer_list<const char*> apps)
{
    TechServiceSet set;
    set.name = LWString::fromMultiByte(name);
    for (const char* app : apps)
        set.entries.insert(FieldWebletInfo(LWStringRecord3("HTML", app, ""), "00000001000000002"));
    return set;
}

// Gives each test a fresh document, so the factories and TSML documents of one test never see the
// nodes of another.
class Tsml : public ::testing::Test {
protected:
    LDOMDocument doc{false, false};
};

// Builds only tsml:format elements; each expectation names the display length the factory derives
// from the type, the length, the digits and the decimals.
TEST_F(Tsml, FormatsOfFieldTypes)
{
    FormatFactory f(doc);
    auto format = [&](TsmlFieldRecord r) { return shape(f.build(r)); };
    // A packed field of length 7 with 7 digits and 2 decimals gives display length 12 and writes a
    // decimal separator of ".", as the full string below shows.
    const std::string packed = format(field("P", 'P', 7, 7, 2));
    EXPECT_EQ("tsml:format{tsml:type{=\"packed\"},tsml:display-max-length{=\"12\"},tsml:max-length{=\"7\"},"
              "tsml:total-digits{=\"7\"},tsml:fraction-digits{=\"2\"},tsml:decimal-separator{=\".\"}}",
              packed);
    EXPECT_NE(std::string::npos, format(field("S", 'S', 5, 5, 0)).find("display-max-length{=\"9\"}"));
    // Here the decimals exceed the digits: the failure message notes that (3 - 5) / 3 truncates to
    // 0, and the display length comes out as 7.
    EXPECT_NE(std::string::npos, format(field("P", 'P', 3, 3, 5)).find("display-max-length{=\"7\"}"))
        << "(3 - 5) / 3 truncates to 0";
    EXPECT_NE(std::string::npos, format(field("I", 'I', 8)).find("display-max-length{=\"26\"}"));
    EXPECT_NE(std::string::npos, format(field("I", 'I', 3)).find("display-max-length{=\"26\"}"));
    EXPECT_NE(std::string::npos, format(field("F", 'F', 8)).find("display-max-length{=\"25\"}"));
    TsmlFieldRecord alpha = field("A", 'A', 12);
    // The lower-case flag turns input-case into mixedcase; a field with no keyboard shift set
    // still writes keyboardshift, holding a single blank.
    alpha.flags = kFieldLowerCase;
    EXPECT_NE(std::string::npos, format(alpha).find("tsml:input-case{=\"mixedcase\"},tsml:keyboardshift{=\" \"}}"));
    TsmlFieldRecord chars = field("H", 'H', 4);
    // Non-display and SQL-nullable each add an element holding true, written after keyboardshift
    // and in that order.
    chars.flags = kFieldNonDisplay | kFieldSqlNullable;
    chars.keyboardShift = 'K';
    EXPECT_NE(std::string::npos, format(chars).find("tsml:keyboardshift{=\"K\"},tsml:non-display{=\"true\"},"
                                                    "tsml:sql-nullable{=\"true\"}}"));
    // A field of type E writes no input-case element at all.
    EXPECT_EQ(std::string::npos, format(field("E", 'E', 10)).find("input-case"));
    // An unknown type leaves tsml:type with no text, which shape prints as the bare name followed
    // by a comma.
    EXPECT_NE(std::string::npos, format(field("X", 'X', 3)).find("tsml:type,")) << "an unknown type writes no text";
}

TEST_F(Tsml, FieldsColumnsAndRuntimeDataItems)
{
    FieldFactory fields(doc);
    ColumnFactory columns(doc);
    // Each value entry holds a caption, a value, a variable and a default flag; the second entry
    // names the variable *VAR and is the default.
    TsmlValueEntry values[] = {{"Smith & Sons", "SMITH", nullptr, 0}, {"Jones", "JONES", "*VAR", 1}};
    TsmlFieldRecord f = field("CUSTNAM", 'A', 3);
    f.valueCount = 2;
    f.values = values;
    // This sample value loses to the value entries: the expectation at 347 finds the first entry's
    // value, SMITH, as the sample.
    f.sampleValue = "ignored";
    // Caption kind 3 writes ref=headings with label, description and all three headings, present
    // even where empty.
    f.captionKind = 3;
    f.heading1 = "Customer";
    const uint32_t codePage = 0;
    // An empty weblet reference: the field gets no use-weblet element, as checked at 350.
    WebletReference none;
    const std::string built = shape(fields.build(f, &codePage, none));
    EXPECT_NE(std::string::npos, built.find("tsml:sample-value{=\"SMITH\"}")) << "the first entry's value";
    EXPECT_NE(std::string::npos, built.find("tsml:caption[ref=headings]{tsml:label,tsml:description,"
                                            "tsml:heading-1{=\"Customer\"},tsml:heading-2,tsml:heading-3}"));
    EXPECT_EQ(std::string::npos, built.find("use-weblet"));
    // Kind 7 lies beyond the four named kinds and gives ref=none. The failure message states that
    // the factory does not carry over the kind of the field built before it.
    f.captionKind = 7;
    EXPECT_NE(std::string::npos, shape(fields.build(f, &codePage, none)).find("tsml:caption[ref=none]"))
        << "a kind beyond the four names none, not the kind of the field built before it";
    TechServiceSet set = serviceSet("std_dropdown.inline", {"DESKTOP"});
    // A reference to a service set together with a select-one id, from which the column writes
    // use-weblet, named after the set, holding that id.
    WebletReference ref{&set, LWString(u"ID1")};
    // The column factory writes no caption, unlike the field factory given the same record.
    const std::string column = shape(columns.build(f, ref));
    EXPECT_EQ(std::string::npos, column.find("caption"));
    EXPECT_NE(std::string::npos,
              column.find("tsml:use-weblet[name=std_dropdown.inline]{tsml:select-one-id{=\"ID1\"}}"));

    QvmlItemFactory items(doc);
    // A variable given as *VAR becomes qvml:variable named VAR inside the caption, and default
    // flag 1 sets default=true; the caption text is then not written.
    EXPECT_EQ("qvml:item[default=true]{qvml:caption{qvml:variable[name=VAR]},qvml:value{=\"JONES\"}}",
              shape(items.build("Jones", "JONES", "*VAR", 1)));
    // With an empty variable and flag 0, the caption is the plain text. The & stays as is in the
    // DOM text, and no default attribute is left over from the item built just before.
    EXPECT_EQ("qvml:item{qvml:caption{=\"Smith & Sons\"},qvml:value{=\"SMITH\"}}",
              shape(items.build("Smith & Sons", "SMITH", "", 0)))
        << "the default attribute is not left behind";
    // With code page 1252 passed in, the single-byte caption and value bytes come back as two-byte
    // UTF-8 sequences.
    EXPECT_EQ("qvml:item{qvml:caption{=\"Tot\xC3\xA4\"},qvml:value{=\"Sm\xC3\xB6h\"}}",
              shape(items.build("Tot\xE4", "Sm\xF6h", "", 0, 1252)))
        << "a value entry's texts are read in the document's code page, as its field's texts are";
}

TEST_F(Tsml, WebRoutineDocumentSections)
{
    // Inline mode 2; the expectation at 381 shows that this mode gives inline=none.
    WebRoutineTsmlDoc d(&doc, 2);
    LDOMElement data = d.dataElement();
    // The ten sections a web-routine document's tsml:data holds on creation, in this order; 413
    // checks that clear restores exactly this list.
    const std::string order =
        "tsml:server-instructions tsml:replaced-qvml tsml:weblets tsml:qvml-data tsml:context tsml:options "
        "tsml:variables tsml:messages tsml:fields tsml:lists";
    EXPECT_EQ(order, children(data));
    EXPECT_EQ("true", tsml::attributeValue(data, u"full-document").toUtf8());
    EXPECT_EQ("none", tsml::attributeValue(data, u"inline").toUtf8()) << "inline mode 2 is not lists";

    // setLanguage writes tsml:language with the iso-lang attribute. The later setContextValue for
    // language replaces only its text and keeps the attribute, as the shape at 387 shows.
    d.setLanguage(u"ENG", u"en");
    d.setContextValue(u"language", u"FRA");
    d.setContextValue(u"webroutine", u"A");
    // A second value for the same context name replaces the first rather than adding an element,
    // so only B remains.
    d.setContextValue(u"webroutine", u"B");
    EXPECT_EQ("tsml:context{tsml:language[iso-lang=en]{=\"FRA\"},tsml:webroutine{=\"B\"}}",
              shape(data.selectSingleNode(u"tsml:context")));
    // An option with an empty value is written without text. Setting trace to on and then to empty
    // leaves a single trace option, empty.
    d.setOption(u"debug", u"");
    d.setOption(u"trace", u"on");
    d.setOption(u"trace", u"");
    EXPECT_EQ("tsml:options{tsml:option[name=debug],tsml:option[name=trace]}",
              shape(data.selectSingleNode(u"tsml:options")));
    // The value yes adds nothing to the server instructions; only the later value true writes
    // tsml:ssi, after client-charset and cookies.
    d.setSsi(u"yes");
    EXPECT_EQ("tsml:server-instructions{tsml:client-charset,tsml:cookies}",
              shape(data.selectSingleNode(u"tsml:server-instructions")));
    d.setSsi(u"");
    d.setSsi(u"true");
    EXPECT_EQ("tsml:server-instructions{tsml:client-charset,tsml:cookies,tsml:ssi{=\"true\"}}",
              shape(data.selectSingleNode(u"tsml:server-instructions")));

    // An element is inserted before the named section when that section exists. With a name that
    // matches nothing, as on the next line, the element goes to the end, which 405 checks.
    d.insertIntoDataBefore(tsml::element(doc, u"tsml:extra"), u"tsml:messages");
    d.insertIntoDataBefore(tsml::element(doc, u"tsml:last"), u"tsml:nothing");
    EXPECT_NE(std::string::npos, children(data).find("tsml:variables tsml:extra tsml:messages"));
    EXPECT_EQ("tsml:last", children(data).substr(children(data).rfind(' ') + 1));

    // A copy shares the content; cleared, the document is as new.
    WebRoutineTsmlDoc copy(d);
    // The copy writes into the same tsml:data as d, so the value set through it is read back
    // through d's data element on the next line.
    copy.setContextValue(u"webroutine", u"C");
    EXPECT_EQ("C", data.selectSingleNode(u"tsml:context/tsml:webroutine").getFirstChild().getNodeValue().toUtf8());
    // Self-assignment must leave d intact; the later reads through data still find the same
    // sections.
    d = d;
    // Clearing through the copy empties the shared content, removing tsml:extra and tsml:last and
    // resetting inline to none.
    copy.clear();
    EXPECT_EQ(order, children(data));
    EXPECT_EQ("none", tsml::attributeValue(data, u"inline").toUtf8());

    // Replaced runtime data moves out of the stored document.
    LDOMDocument qvml(false, false);
    // The source holds fields and cookies, the two parts the expectations show being moved, plus
    // qvml:other, which is not moved.
    qvml.loadXML(u"<qvml:data xmlns:qvml='http://schemas.velmo.example/2002/XML/Runtime-Data'>"
                 u"<qvml:fields><qvml:field name='A'/></qvml:fields><qvml:other/>"
                 u"<qvml:server-instructions><qvml:cookies/></qvml:server-instructions></qvml:data>");
    // Moves the fields and the cookies into tsml:replaced-qvml, cookies first. The source keeps
    // qvml:other and a server-instructions element that is now empty (424).
    d.setReplacedQvml(qvml);
    EXPECT_EQ("tsml:replaced-qvml{qvml:cookies,qvml:fields{qvml:field[name=A]}}",
              shape(data.selectSingleNode(u"tsml:replaced-qvml")));
    EXPECT_EQ("qvml:data{qvml:other,qvml:server-instructions}", shape(qvml.getFirstChild()));
}

TEST_F(Tsml, NodeAndWebletDocuments)
{
    LDOMDocument fieldDoc(false, false), inlineDoc(false, false), layoutDoc(false, false);
    // A field node with inline mode 1 is a partial document, with full-document false, and writes
    // inline=lists.
    FieldTsmlNode node(&fieldDoc, 1);
    EXPECT_EQ("false", tsml::attributeValue(node.dataElement(), u"full-document").toUtf8());
    EXPECT_EQ("lists", tsml::attributeValue(node.dataElement(), u"inline").toUtf8());
    // An inline-weblet document in mode 0 also writes inline=lists and names the generator as
    // requester; mode 1 names editor (936).
    InlineWebletTsmlDoc inlined(&inlineDoc, 0);
    EXPECT_EQ("lists", tsml::attributeValue(inlined.dataElement(), u"inline").toUtf8());
    EXPECT_NE(std::string::npos, shape(inlined.dataElement()).find("tsml:requester{=\"generator\"}"));
    // After a field is added, clear leaves the six sections listed on the next check and an empty
    // tsml:fields.
    inlined.addField(field("A", 'A', 1), serviceSet("w.inline", {"DESKTOP"}));
    inlined.clear();
    EXPECT_EQ("tsml:weblets tsml:qvml-data tsml:context tsml:options tsml:variables tsml:fields",
              children(inlined.dataElement()));
    EXPECT_EQ("tsml:fields", shape(inlined.dataElement().selectSingleNode(u"tsml:fields")));
    // Each pair becomes a with-param element holding a param-name and a param-value, under
    // tsml:inlined-weblet.
    inlined.setInlinedWeblet(u"std_image", {{u"name", u"PHOTO"}});
    EXPECT_EQ("tsml:inlined-weblet[name=std_image]{tsml:with-params{tsml:with-param{tsml:param-name{=\"name\"},"
              "tsml:param-value{=\"PHOTO\"}}}}",
              shape(inlined.dataElement().selectSingleNode(u"tsml:inlined-weblet")));
    inlined.clear();
    EXPECT_TRUE(inlined.dataElement().selectSingleNode(u"tsml:inlined-weblet").isNull());

    LDOMDocument booleanDoc(false, false), linkDoc(false, false);
    // The field name, the select UI and the preselect flag become attributes of
    // tsml:select-boolean; the caption, the true choice and the false choice become its children,
    // in call order.
    SelectBooleanWebletTsmlDoc choice(&booleanDoc, u"yesno", u"Yes or no", u"FLAG", u"radio", true);
    choice.setCaption(u"Flag");
    choice.setTrue(u"Yes", u"Y");
    choice.setFalse(u"No", u"N");
    EXPECT_EQ(
        "tsml:select-boolean[field-name=FLAG][select-ui=radio][preselect=true]{tsml:caption{=\"Flag\"},"
        "tsml:true{tsml:caption{=\"Yes\"},tsml:value{=\"Y\"}},tsml:false{tsml:caption{=\"No\"},tsml:value{=\"N\"}}}",
        shape(choice.dataElement().selectSingleNode(u"tsml:select-boolean")));
    WeblinkWebletTsmlDoc link(&linkDoc, u"link", u"Link");
    link.setTarget(u"OrderWAM", u"ShowOrder");
    // The script is stored as a CDATA section, so the < in it reaches the XML unescaped, as 463
    // checks in the document's text.
    link.setScript(u"go(1 < 2);");
    EXPECT_EQ("tsml:weblink{tsml:weblink-target{tsml:webapplication{=\"OrderWAM\"},tsml:webroutine{=\"ShowOrder\"}},"
              "tsml:script{=\"go(1 < 2);\"}}",
              shape(link.dataElement().selectSingleNode(u"tsml:weblink")));
    EXPECT_NE(std::string::npos, linkDoc.getXml().toUtf8().find("<![CDATA[go(1 < 2);]]>"));

    // A layout document writes inline=none and records its name and title under
    // tsml:context/tsml:weblet.
    WamLayoutTsmlDoc layout(&layoutDoc, u"wam_layout", u"Layout");
    EXPECT_EQ("none", tsml::attributeValue(layout.dataElement(), u"inline").toUtf8());
    EXPECT_EQ("tsml:weblet{tsml:name{=\"wam_layout\"},tsml:title{=\"Layout\"}}",
              shape(layout.dataElement().selectSingleNode(u"tsml:context/tsml:weblet")));
}

TEST_F(Tsml, ListsAndWeblets)
{
    WebRoutineTsmlDoc d(&doc, 1);
    // Inline setting 0 in a mode-1 document gives an inlined list; per the failure message, that
    // is the default of an inline WAM.
    std::unique_ptr<ListTsmlNode> first = d.createListNode(list("L1", 0));
    EXPECT_TRUE(first->isInlined()) << "the default of an inline WAM";
    EXPECT_FALSE(first->isJsonList());
    // An XML list node accepts writeJsonList; afterwards 482 checks its tsml:list element.
    first->writeJsonList();
    // Inline setting 2 with list mode 0 gives a hidden list that is not inlined.
    std::unique_ptr<ListTsmlNode> hidden = d.createListNode(list("L2", 2, 0));
    EXPECT_FALSE(hidden->isInlined());
    EXPECT_TRUE(hidden->isHidden());
    // The second list reuses the tsml:lists made by the first, so exactly one exists.
    EXPECT_EQ(1, doc.selectNodes(u"/tsml:data/tsml:lists").getLength()) << "the second list finds tsml:lists";
    // A list with no columns still has a mode (output, for list mode 2), an empty header and one
    // empty entry.
    EXPECT_EQ(
        "tsml:list[name=L1][inline=default]{tsml:mode{=\"output\"},tsml:list-header,tsml:list-entries{tsml:entry}}",
        shape(doc.selectSingleNode(u"/tsml:data/tsml:lists/tsml:list")));

    // One tsml:weblet per weblet, with or without a proxy format.
    TechServiceSet set = serviceSet("std_image.inline", {"DESKTOP", "MOBILE"});
    // Set entries cannot be changed in place, so the first entry is taken out, changed and
    // inserted again.
    FieldWebletInfo withProxy = *set.entries.begin();
    set.entries.erase(set.entries.begin());
    // An empty but non-null proxy format; 496 shows it written as proxy-format= with no value.
    withProxy.proxyFormat = LWString(u"");
    withProxy.templateParams.push_back({LWString(u"name"), LWString(u"caption"), {}, {}, {}});
    set.entries.insert(withProxy);
    // The two columns that share one set produce a single tsml:weblet, and the column with an
    // empty set produces none.
    first->addColumn(field("PHOTO", 'A', 5), set);
    first->addColumn(field("OTHER", 'A', 5), set);
    first->addColumn(field("PLAIN", 'A', 5), TechServiceSet());
    // Every technology service gets a template-params element, empty when it has no parameters;
    // proxy-format appears only on the entry where it was set.
    EXPECT_EQ("tsml:weblets{tsml:weblet[name=std_image.inline]{tsml:technology-services{"
              "tsml:technology-service[name=HTML:DESKTOP][mod-id=00000001000000002][proxy-format=]{"
              "tsml:template-params{tsml:template-param{tsml:param-name{=\"name\"},tsml:param-role{=\"caption\"}}}},"
              "tsml:technology-service[name=HTML:MOBILE][mod-id=00000001000000002]{tsml:template-params}}}}",
              shape(doc.selectSingleNode(u"/tsml:data/tsml:weblets")));

    TechnologyServiceList services(doc);
    // used_by joins the TSP text and the language with an underscore, giving HTML_ENG; lang-count
    // is the number given.
    TsmlAddTechnologyService(services, {LWString(u"HTML"), LWString(u"ENG")}, 3);
    EXPECT_EQ("tsml:technology-service-list{tsml:technology-service[used_by=HTML_ENG][lang-count=3]}",
              shape(services.element()));
}

// A document's tsml:lists is made, with the default sample size 5, by the
// first list node that finds none under tsml:data; the element is made
// unattached and anew at every call.
TEST_F(Tsml, ListsElementIsMadeWhereNoneIsFound)
{
    // The lists element is made unattached, with no parent, and a new one is made at every call,
    // as the next two checks show.
    LDOMElement made = TsmlCreateListsElement(doc);
    EXPECT_EQ("tsml:lists[default-sample-size=5]", shape(made));
    EXPECT_EQ(nullptr, made.raw()->parent);
    EXPECT_FALSE(made.sameNode(TsmlCreateListsElement(doc)));

    // Format 0 gives an XML list node and format 1 a JSON one; in both cases makeListNode leaves
    // exactly one tsml:lists, with sample size 5.
    for (uint32_t format : {0u, 1u}) {
        LDOMDocument listDoc(false, false);
        std::unique_ptr<ListTsmlNode> node = makeListNode(&listDoc, list("LINES", 0, 2, format), 1);
        ASSERT_EQ(format != 0, node->isJsonList());
        EXPECT_EQ(1, listDoc.selectNodes(u"/tsml:data/tsml:lists").getLength()) << "format " << format;
        EXPECT_EQ(
            "5",
            tsml::attributeValue(listDoc.selectSingleNode(u"/tsml:data/tsml:lists"), u"default-sample-size").toUtf8())
            << "format " << format;
    }
}

TEST_F(Tsml, JsonLists)
{
    WebRoutineTsmlDoc d(&doc, 0);
    // Writes the list and returns the last text node of the last json-list element; this assumes
    // at least one text exists after the write.
    auto json = [&](ListTsmlNode& node) {
        node.writeJsonList();
        LDOMNodeList texts = doc.selectNodes(u"/tsml:data/tsml:lists/tsml:json-list[last()]/text()");
        return texts.item(texts.getLength() - 1).getNodeValue().toUtf8();
    };
    std::unique_ptr<ListTsmlNode> l1 = d.createListNode(list("LIST1", 0, 2, 1));
    ASSERT_TRUE(l1->isJsonList());
    TsmlFieldRecord a = field("A", 'A', 1);
    a.heading1 = "Code";
    a.sampleValue = "x";
    TsmlFieldRecord n = field("N", 'P', 1);
    n.sampleValue = "0";
    l1->addColumn(a, TechServiceSet());
    l1->addColumn(n, TechServiceSet());
    // The header names each column and carries only the headings that are set. The sample row
    // appears five times, matching the default sample size; the alpha sample is quoted and the
    // packed 0 is not.
    EXPECT_EQ("{\"list\":{\"LIST1\":{\"header\":[{\"name\":\"A\",\"heading-1\":\"Code\"},{\"name\":\"N\"}],"
              "\"entries\":[[\"x\",0],[\"x\",0],[\"x\",0],[\"x\",0],[\"x\",0]]}}}",
              json(*l1));
    // A second write appends a second CDATA section to the same json-list element instead of
    // replacing the first.
    json(*l1);
    EXPECT_EQ(2, doc.selectNodes(u"/tsml:data/tsml:lists/tsml:json-list/text()").getLength())
        << "a second write appends a second CDATA section";

    std::unique_ptr<ListTsmlNode> empty = d.createListNode(list("NAME", 0, 2, 1));
    // With no columns, the header is an empty array and each of the five rows is an empty array.
    EXPECT_EQ("{\"list\":{\"NAME\":{\"header\":[],\"entries\":[[],[],[],[],[]]}}}", json(*empty));

    std::unique_ptr<ListTsmlNode> l3 = d.createListNode(list("L3", 0, 2, 1));
    // A column of type Y whose sample is never set writes true; only its third heading is set, so
    // only heading-3 appears.
    TsmlFieldRecord third = field("H", 'Y', 1);
    third.heading3 = "Third";
    TsmlFieldRecord number = field("Q", 'S', 3);
    // An empty sample in a signed column is written as 0, which keeps the text valid JSON.
    number.sampleValue = "";
    l3->addColumn(third, TechServiceSet());
    l3->addColumn(number, TechServiceSet());
    EXPECT_EQ("{\"list\":{\"L3\":{\"header\":[{\"name\":\"H\",\"heading-3\":\"Third\"},{\"name\":\"Q\"}],"
              "\"entries\":[[true,0],[true,0],[true,0],[true,0],[true,0]]}}}",
              json(*l3))
        << "a numeric column without a number writes 0, so the text stays JSON";

    // A sample that is a number in the column's own notation is that number
    // in JSON's: blanks around it, a plus sign, leading zeros, the column's
    // decimal comma, a point with digits on one side only. A text that is a
    // JSON number already stands as written; anything else is refused.
    struct Row {
        // The sample text as the column holds it; separator is the column's decimal separator.
        const char* sample;
        char separator;
        const char* json;  // nullptr: refused
    };
    // Worked cases: -007,50 with separator , gives -7.50, dropping the leading zeros, turning the
    // comma into a point and keeping the fraction digits. 1,5 with separator . is refused, because
    // the comma is not that column's separator. -1.5E+3 is already a JSON number and is kept as
    // written.
    const Row rows[] = {
        {"0001001", '.', "1001"},  {"+5", '.', "5"},
        {" 5 ", '.', "5"},         {"5.", '.', "5"},
        {".5", '.', "0.5"},        {"-.5", '.', "-0.5"},
        {"-007,50", ',', "-7.50"}, {"2500,00", ',', "2500.00"},
        {"000", '.', "0"},         {"-1.5E+3", '.', "-1.5E+3"},
        {"0012e2", '.', "12e2"},   {"   ", '.', "0"},
        {"1,5", '.', nullptr},     {"1.5.2", '.', nullptr},
        {"-", '.', nullptr},       {".", ',', nullptr},
        {"12 34", '.', nullptr},   {"0x10", '.', nullptr},
        {"5e", '.', nullptr},      {"NaN", '.', nullptr},
    };
    for (const Row& row : rows) {
        // Each row gets a list of its own, so a refused row leaves no partial JSON in the next
        // row's list.
        std::unique_ptr<ListTsmlNode> l = d.createListNode(list("S", 0, 2, 1));
        TsmlFieldRecord p = field("P", 'P', 7, 7, 2);
        p.decimalSeparator = row.separator;
        p.sampleValue = row.sample;
        l->addColumn(p, TechServiceSet());
        if (!row.json) {
            // A refused sample makes writeJsonList throw WamTextRefused; nothing is checked about
            // the document afterwards.
            EXPECT_THROW(l->writeJsonList(), WamTextRefused) << "[" << row.sample << "]";
            continue;
        }
        const std::string v = row.json;
        // An accepted sample is expected as the bare number in all five sample rows.
        EXPECT_EQ("{\"list\":{\"S\":{\"header\":[{\"name\":\"P\"}],\"entries\":[[" + v + "],[" + v + "],[" + v + "],[" +
                      v + "],[" + v + "]]}}}",
                  json(*l))
            << "[" << row.sample << "]";
    }
}

TEST_F(Tsml, WebletStylesheetReads)
{
    LDOMDocument weblet(false, false);
    // Dropdown declares three parameters, one without a wd:role; the second template's name
    // contains an apostrophe, which an XPath search quoted with apostrophes would trip on.
    weblet.loadXML(u"<xsl:transform version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'"
                   u" xmlns:wd='http://schemas.velmo.example/2002/XSL/Weblet-Design'>"
                   u"<xsl:template name='Dropdown'><xsl:param name='name' wd:role='name' wd:proxy-format='list'/>"
                   u"<xsl:param name='width'/><xsl:param name='items' wd:role='entries'/></xsl:template>"
                   u"<xsl:template name=\"it's\"><xsl:param name='other' wd:role='x' wd:proxy-format='no'/>"
                   u"</xsl:template></xsl:transform>");
    // The name is weblet.template and the template part is what gets looked up; a name with no
    // dot, as on the next line, finds nothing.
    EXPECT_TRUE(WebletXsl_hasTemplate(u"std_dropdown.Dropdown", weblet));
    EXPECT_FALSE(WebletXsl_hasTemplate(u"std_dropdown", weblet));
    EXPECT_TRUE(WebletXsl_hasTemplate(u"w.it's", weblet)) << "a quote in the name does not break the search";
    FieldWebletInfo info;
    // Only parameters carrying a wd:role are kept, in document order, so width is skipped. The
    // proxy format comes from the parameter named name.
    WebletXsl_readTemplateParams(info, weblet, u"std_dropdown.Dropdown");
    ASSERT_EQ(2u, info.templateParams.size());
    EXPECT_EQ("name/name items/entries",
              info.templateParams[0].name.toUtf8() + "/" + info.templateParams[0].role.toUtf8() + " " +
                  info.templateParams[1].name.toUtf8() + "/" + info.templateParams[1].role.toUtf8());
    // A parameter without wd:type leaves type null rather than empty.
    EXPECT_TRUE(info.templateParams[0].type.isNull());
    EXPECT_EQ("list", info.proxyFormat.toUtf8());
    FieldWebletInfo other;
    // The only parameter of it's is named other, so its proxy-format of no is not taken and
    // proxyFormat stays null.
    WebletXsl_readTemplateParams(other, weblet, u"w.it's");
    EXPECT_TRUE(other.proxyFormat.isNull()) << "only the parameter named name carries the proxy format";
    // the same weblet with its root named xsl:stylesheet
    LDOMDocument synonym(false, false);
    // The same content under a root named xsl:stylesheet must give the same answers as the
    // xsl:transform form.
    synonym.loadXML(u"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'"
                    u" xmlns:wd='http://schemas.velmo.example/2002/XSL/Weblet-Design'>"
                    u"<xsl:template name='Dropdown'><xsl:param name='name' wd:role='name' wd:proxy-format='list'/>"
                    u"</xsl:template></xsl:stylesheet>");
    EXPECT_TRUE(WebletXsl_hasTemplate(u"std_dropdown.Dropdown", synonym));
    FieldWebletInfo fromSynonym;
    WebletXsl_readTemplateParams(fromSynonym, synonym, u"std_dropdown.Dropdown");
    ASSERT_EQ(1u, fromSynonym.templateParams.size());
    EXPECT_EQ("list", fromSynonym.proxyFormat.toUtf8());
    // The weblet part is the text before the dot and the template part the text after it; a name
    // with no dot has an empty template part.
    EXPECT_EQ("std_dropdown", webletPart(u"std_dropdown.button").toUtf8());
    EXPECT_EQ("button", templatePart(u"std_dropdown.button").toUtf8());
    EXPECT_EQ("", templatePart(u"plain").toUtf8());
}

TEST_F(Tsml, LayoutWebletInspection)
{
    WamLayoutTsmlDoc layout(&doc, u"wam_layout", u"Layout");
    // Each call starts from a new information record and a new stylesheet, both tied to the layout
    // document, with std_layout as the base name.
    auto inspect = [&](const char16_t* text) {
        LayoutWebletInfo info(LWStringRecord3("HTML", "DESKTOP", ""), "1", LWString(), layout);
        LDOMDocument stylesheet(false, false);
        stylesheet.loadXML(text);
        TsmlLayoutWebletInspect(info, stylesheet, u"std_layout", nullptr);
        return info;
    };
    // Of the three default-theme styles only the one with a non-empty name is copied. Of the two
    // override-like templates only the one whose name ends in .override is recorded. Both
    // parameters are kept here, even p2, which has no role.
    LayoutWebletInfo modern = inspect(
        u"<xsl:transform version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'"
        u" xmlns:wd='http://schemas.velmo.example/2002/XSL/Weblet-Design'>"
        u"<wd:definition><wd:default-theme><wd:style name='page'/><wd:style/><wd:style name=''/></wd:default-theme>"
        u"</wd:definition>"
        u"<xsl:template name='std_layout'/>"
        u"<xsl:template name='frame' wd:role='std:layout'><xsl:param name='p1' wd:role='x'/>"
        u"<xsl:param name='p2' select=\"'a'\"/></xsl:template>"
        u"<xsl:template name='button.override'/><xsl:template name='override.button'/></xsl:transform>");
    // A template with the role std:layout wins over the template named after the base name, giving
    // the reference std_layout.frame.
    EXPECT_EQ("std_layout.frame", modern.templateReference.toUtf8()) << "the role template wins";
    EXPECT_FALSE(modern.oldStyle);
    EXPECT_EQ("tsml:default-theme{tsml:style[name=page]}", shape(modern.defaultTheme));
    EXPECT_EQ("tsml:template-overrides{xsl:template[name=button.override]}", shape(modern.templateOverrides));
    ASSERT_EQ(2u, modern.templateParams.size());
    EXPECT_EQ("x", modern.templateParams[0].role.toUtf8());
    EXPECT_TRUE(modern.templateParams[0].select.isNull());
    EXPECT_EQ("'a'", modern.templateParams[1].select.toUtf8());
    EXPECT_TRUE(modern.templateParams[1].role.isNull());

    // A stylesheet with only a template named layout is read as old style: the reference is
    // std_layout.layout and no overrides are recorded, though a.override exists.
    LayoutWebletInfo old = inspect(u"<xsl:transform version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                                   u"<xsl:template name='layout'/><xsl:template name='a.override'/></xsl:transform>");
    EXPECT_TRUE(old.oldStyle);
    EXPECT_EQ("std_layout.layout", old.templateReference.toUtf8());
    EXPECT_EQ("tsml:template-overrides", shape(old.templateOverrides)) << "old style records no overrides";

    // XSLT's other name of the root, xsl:stylesheet, is read as xsl:transform
    LayoutWebletInfo synonym =
        inspect(u"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'"
                u" xmlns:wd='http://schemas.velmo.example/2002/XSL/Weblet-Design'>"
                u"<wd:definition><wd:default-theme><wd:style name='page'/></wd:default-theme></wd:definition>"
                u"<xsl:template name='frame' wd:role='std:layout'><xsl:param name='p1' wd:role='x'/></xsl:template>"
                u"<xsl:template name='button.override'/></xsl:stylesheet>");
    // The stylesheet root's other name gives the same reference, theme, overrides and parameters
    // as the transform form.
    EXPECT_EQ("std_layout.frame", synonym.templateReference.toUtf8());
    EXPECT_EQ("tsml:default-theme{tsml:style[name=page]}", shape(synonym.defaultTheme));
    EXPECT_EQ("tsml:template-overrides{xsl:template[name=button.override]}", shape(synonym.templateOverrides));
    ASSERT_EQ(1u, synonym.templateParams.size());
    EXPECT_EQ("x", synonym.templateParams[0].role.toUtf8());
    EXPECT_TRUE(inspect(u"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                        u"<xsl:template name='layout'/></xsl:stylesheet>")
                    .oldStyle);

    // A copy shares the theme element, so the style appended through the copy makes modern's theme
    // hold two children.
    LayoutWebletInfo copy = modern;
    copy.defaultTheme.appendChild(tsml::element(doc, u"tsml:style"));
    EXPECT_EQ(2, modern.defaultTheme.getChildNodes().getLength()) << "copies share the theme element";
}

// Without a template of the layout role the template named by the base name
// is the layout template; a stylesheet without a definition gives an empty
// theme. A second inspection of one information sets the reference anew,
// adds to the overrides and parameters, and keeps the old-style flag of the
// first, which then skips theme and overrides.
TEST_F(Tsml, LayoutWebletInspectedByNameAndAgain)
{
    // One layout document serves every information record in this test; only the stylesheets
    // differ.
    WamLayoutTsmlDoc layout(&doc, u"wam_layout", u"Layout");
    LDOMDocument named(false, false), old(false, false);
    // No template carries the layout role here, so the template named std_layout becomes the
    // layout template; its one parameter has a type and a tip id but no role.
    named.loadXML(u"<xsl:transform version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'"
                  u" xmlns:wd='http://schemas.velmo.example/2002/XSL/Weblet-Design'>"
                  u"<xsl:template name='std_layout'><xsl:param name='title' wd:type='text' wd:tip_id='T1'/>"
                  u"</xsl:template><xsl:template name='x.override'/></xsl:transform>");
    old.loadXML(u"<xsl:transform version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                u"<xsl:template name='layout'/></xsl:transform>");

    LayoutWebletInfo info(LWStringRecord3("HTML", "DESKTOP", ""), "1", LWString(), layout);
    TsmlLayoutWebletInspect(info, named, u"std_layout", nullptr);
    EXPECT_EQ("std_layout.std_layout", info.templateReference.toUtf8());
    // No wd:definition in the stylesheet, so the theme element stays empty.
    EXPECT_EQ("tsml:default-theme", shape(info.defaultTheme));
    EXPECT_EQ("tsml:template-overrides{xsl:template[name=x.override]}", shape(info.templateOverrides));
    ASSERT_EQ(1u, info.templateParams.size());
    const auto& title = info.templateParams[0];
    EXPECT_EQ("title text T1", title.name.toUtf8() + " " + title.type.toUtf8() + " " + title.tipId.toUtf8());
    EXPECT_TRUE(title.role.isNull());
    EXPECT_TRUE(title.select.isNull());

    // Inspecting the same stylesheet again gives the same reference, but the override and the
    // parameter are each added a second time.
    TsmlLayoutWebletInspect(info, named, u"std_layout", nullptr);
    EXPECT_EQ("std_layout.std_layout", info.templateReference.toUtf8());
    EXPECT_EQ(2, info.templateOverrides.getChildNodes().getLength());
    EXPECT_EQ(2u, info.templateParams.size());

    LayoutWebletInfo first(LWStringRecord3("HTML", "MOBILE", ""), "1", LWString(), layout);
    // The old stylesheet has no template named std_layout, so the reference falls back to
    // std_layout.layout; it declares no parameters.
    TsmlLayoutWebletInspect(first, old, u"std_layout", nullptr);
    EXPECT_TRUE(first.oldStyle);
    EXPECT_EQ("std_layout.layout", first.templateReference.toUtf8()) << "no template of that name";
    EXPECT_TRUE(first.templateParams.empty());
    // The old-style flag from the first inspection stays set: the reference and the parameters
    // follow the new stylesheet, but the overrides are skipped.
    TsmlLayoutWebletInspect(first, named, u"std_layout", nullptr);
    EXPECT_TRUE(first.oldStyle);
    EXPECT_EQ("std_layout.std_layout", first.templateReference.toUtf8());
    EXPECT_EQ("tsml:template-overrides", shape(first.templateOverrides)) << "the old style skips the overrides";
    EXPECT_EQ(1u, first.templateParams.size());
}

// A field node lists each weblet once; copies of a node write into the same
// document, and assignment re-points the target to the source's content.
TEST_F(Tsml, FieldNodeCopiesAndAssignment)
{
    LDOMDocument fieldDoc(false, false), otherDoc(false, false);
    // Inline mode 2; the node is later assigned to other, which must take over this mode (792).
    FieldTsmlNode node(&fieldDoc, 2);
    const TechServiceSet dropdown = serviceSet("std_dropdown", {"DESKTOP"});
    // The second entry has a null caption, so its caption is written as the CUSTDEF variable,
    // marked as the default.
    TsmlValueEntry values[] = {{"Smith & Sons", "SMITH", nullptr, 0}, {nullptr, "JONES", "*CUSTDEF", 1}};
    TsmlFieldRecord customer = field("CUSTNAM", 'A', 40);
    customer.valueCount = 2;
    customer.values = values;
    node.addField(customer, dropdown);
    node.addField(field("CUSTNO", 'P', 7, 7), dropdown);
    node.addField(field("NOTES", 'A', 80), TechServiceSet());
    // Each addField appends one tsml:field after the weblets and the runtime data sections.
    EXPECT_EQ("tsml:weblets tsml:qvml-data tsml:field tsml:field tsml:field", children(node.dataElement()));
    EXPECT_EQ("tsml:weblets{tsml:weblet[name=std_dropdown]{tsml:technology-services{"
              "tsml:technology-service[name=HTML:DESKTOP][mod-id=00000001000000002]{tsml:template-params}}}}",
              shape(node.dataElement().selectSingleNode(u"tsml:weblets")))
        << "two fields of one weblet list it once; a field without weblet lists none";
    // The first runtime data element is the select-one built for CUSTNAM; its id attribute must
    // match the id the field's use-weblet names.
    const LDOMNode selectOne = node.dataElement().selectSingleNode(u"tsml:qvml-data").getFirstChild();
    const std::string id = tsml::attributeValue(selectOne, u"id").toUtf8();
    EXPECT_EQ(id, node.dataElement()
                      .selectSingleNode(u"tsml:field[@name = 'CUSTNAM']/tsml:use-weblet/tsml:select-one-id")
                      .getFirstChild()
                      .getNodeValue()
                      .toUtf8())
        << "the field refers to its list";
    // The generated id is 32 characters long.
    EXPECT_EQ(32u, id.size());
    EXPECT_EQ("qvml:select-one[id=" + id +
                  "]{qvml:weblet-ref[name=std_dropdown],"
                  "qvml:item{qvml:caption{=\"Smith & Sons\"},qvml:value{=\"SMITH\"}},"
                  "qvml:item[default=true]{qvml:caption{qvml:variable[name=CUSTDEF]},qvml:value{=\"JONES\"}}}",
              shape(selectOne))
        << "only the field with value entries and a weblet gets runtime data";
    // CUSTNO uses the weblet but has no value entries, and NOTES has neither, so CUSTNAM's
    // select-one is the only runtime data.
    EXPECT_EQ(1, node.dataElement().selectNodes(u"tsml:qvml-data/*").getLength());

    FieldTsmlNode copy(node);
    // The copy writes into the source's document, so node now counts four fields.
    copy.addField(field("EXTRA", 'A', 1), TechServiceSet());
    EXPECT_EQ(4, node.dataElement().selectNodes(u"tsml:field").getLength()) << "a copy writes into the source";
    FieldTsmlNode other(&otherDoc, 1);
    FieldTsmlNode& same = other;
    // Self-assignment through a reference must keep other pointed at its own document.
    other = same;
    EXPECT_EQ(&otherDoc, other.getDocument()) << "self-assignment changes nothing";
    // Assignment re-points other to node's document and takes node's inline mode; fields added
    // through other then land in fieldDoc and never in otherDoc.
    other = node;
    EXPECT_EQ(&fieldDoc, other.getDocument());
    EXPECT_EQ(2u, other.inlineMode());
    other.addField(field("LAST", 'A', 1), TechServiceSet());
    EXPECT_EQ(5, node.dataElement().selectNodes(u"tsml:field").getLength());
    EXPECT_EQ(0, otherDoc.selectNodes(u"//tsml:field").getLength());

    // The base assignment: an empty node receives a copy, is emptied by an
    // empty source, and receives a copy again.
    TsmlNode base;
    // The base class's assignment: a default-constructed node takes the source's document, an
    // empty source empties it, and a later assignment fills it again.
    base = node;
    EXPECT_EQ(&fieldDoc, base.getDocument());
    base = TsmlNode();
    base = static_cast<const TsmlNode&>(other);
    EXPECT_EQ(&fieldDoc, base.getDocument());
    LWString xml;
    // getXml fills the string it is given with the whole document's XML and returns that same
    // string by reference.
    EXPECT_EQ(&xml, &base.getXml(xml));
    EXPECT_NE(std::string::npos, xml.toUtf8().find("<tsml:field name=\"LAST\">")) << "the whole document's text";
}

// The list-node factory on a document of its own, and copies of list nodes.
TEST_F(Tsml, StandaloneListNodesAndCopies)
{
    LDOMDocument xmlDoc(false, false), jsonDoc(false, false);
    // Inline setting 0 with mode 1 gives an inlined XML list that is neither hidden nor a full
    // document.
    std::unique_ptr<ListTsmlNode> lines = makeListNode(&xmlDoc, list("LINES", 0), 1);
    ASSERT_FALSE(lines->isJsonList());
    EXPECT_TRUE(lines->isInlined()) << "the default of inline mode 1";
    EXPECT_FALSE(lines->isHidden());
    EXPECT_EQ("false", tsml::attributeValue(lines->dataElement(), u"full-document").toUtf8());
    lines->writeJsonList();
    // The copy shares the list element, so the ITEM column appears in the list made by lines.
    XmlListTsmlNode copy(static_cast<XmlListTsmlNode&>(*lines));
    copy.addColumn(field("ITEM", 'A', 10), TechServiceSet());
    // An alpha column of length 10 gets display and maximum length 10 and input-case uppercase.
    // Its empty headings and its empty sample value are still written.
    EXPECT_EQ(
        "tsml:list[name=LINES][inline=default]{tsml:mode{=\"output\"},tsml:list-header{tsml:header[name=ITEM]{"
        "tsml:heading-1,tsml:heading-2,tsml:heading-3}},tsml:list-entries{tsml:entry{tsml:column[name=ITEM]{"
        "tsml:mode{=\"output\"},tsml:sample-value,tsml:format{tsml:type{=\"alpha\"},tsml:display-max-length{=\"10\"},"
        "tsml:max-length{=\"10\"},tsml:input-case{=\"uppercase\"},tsml:keyboardshift{=\" \"}}}}}}",
        shape(xmlDoc.selectSingleNode(u"/tsml:data/tsml:lists/tsml:list")));
    XmlListTsmlNode assigned;
    // A default-constructed list node assigned from the copy takes its inline setting and writes
    // into the same list, making two columns.
    assigned = copy;
    EXPECT_TRUE(assigned.isInlined());
    assigned.addColumn(field("QTY", 'I', 4), TechServiceSet());
    EXPECT_EQ(2, xmlDoc.selectNodes(u"//tsml:column").getLength());
    XmlListTsmlNode& self = assigned;
    assigned = self;
    EXPECT_EQ(&xmlDoc, assigned.getDocument());

    // A JSON list with inline setting 1 reports that it is neither inlined nor hidden.
    std::unique_ptr<ListTsmlNode> orders = makeListNode(&jsonDoc, list("ORDERS", 1, 2, 1), 1);
    ASSERT_TRUE(orders->isJsonList());
    EXPECT_FALSE(orders->isInlined()) << "a JSON list is never inlined";
    EXPECT_FALSE(orders->isHidden());
    JsonListTsmlNode json(static_cast<JsonListTsmlNode&>(*orders));
    // Copied and then assigned twice, once to itself, the target still writes into the ORDERS
    // json-list of the source document.
    JsonListTsmlNode target;
    target = json;
    JsonListTsmlNode& itself = target;
    target = itself;
    TsmlFieldRecord ordno = field("ORDNO", 'P', 5, 5);
    ordno.sampleValue = "7";
    ordno.heading1 = "Order";
    target.addColumn(ordno, TechServiceSet());
    // The packed sample 7 appears unquoted in all five rows; the heading set on the column appears
    // as heading-1.
    target.writeJsonList();
    EXPECT_EQ("tsml:json-list[name=ORDERS]{=\"{\"list\":{\"ORDERS\":{\"header\":[{\"name\":\"ORDNO\",\"heading-1\":"
              "\"Order\"}],"
              "\"entries\":[[7],[7],[7],[7],[7]]}}}\"}",
              shape(jsonDoc.selectSingleNode(u"/tsml:data/tsml:lists/tsml:json-list")))
        << "the assigned node writes into the source's list element";
}

// The weblet documents: select-one items, the weblink's parts in call order,
// the layout's technology services; copies share, assignment re-points and
// clear empties what each class owns.
TEST_F(Tsml, WebletDocumentsCopiesAndClear)
{
    // Every TSML document needs a DOM document of its own, because each one takes a single
    // tsml:data; the spares below are the assignment targets' own documents.
    LDOMDocument selectDoc(false, false), linkDoc(false, false), booleanDoc(false, false), layoutDoc(false, false);
    // One DOM document per TSML document: a DOM document takes one tsml:data.
    LDOMDocument spare1(false, false), spare2(false, false), spare3(false, false), spare4(false, false),
        spare5(false, false);
    SelectOneWebletTsmlDoc select(&selectDoc, u"std_dropdown", u"Drop-down", u"CUSTNAM", u"list", false);
    select.addItem("Smith & Sons", "SMITH", nullptr, 0);
    SelectOneWebletTsmlDoc selectCopy(select);
    // Items added through the copy follow the first item in the shared select-one, in call order;
    // the null caption is written as the CUSTDEF variable.
    selectCopy.addItem(nullptr, "JONES", "*CUSTDEF", 1);
    selectCopy.addItem("Other", "OTHER", "", 0);
    EXPECT_EQ("tsml:select-one[field-name=CUSTNAM][select-ui=list][preselect=false]{"
              "qvml:item{qvml:caption{=\"Smith & Sons\"},qvml:value{=\"SMITH\"}},"
              "qvml:item[default=true]{qvml:caption{qvml:variable[name=CUSTDEF]},qvml:value{=\"JONES\"}},"
              "qvml:item{qvml:caption{=\"Other\"},qvml:value{=\"OTHER\"}}}",
              shape(select.dataElement().selectSingleNode(u"tsml:select-one")));
    SelectOneWebletTsmlDoc otherSelect(&spare1, u"x", u"X", u"F", u"radio", true);
    // Assignment re-points otherSelect to selectDoc, so its item is the fourth child there, and
    // spare1 is no longer used by it.
    otherSelect = select;
    otherSelect.addItem("Last", "LAST", nullptr, 0);
    EXPECT_EQ(4, selectDoc.selectNodes(u"/tsml:data/tsml:select-one/*").getLength())
        << "assignment re-points to the source";
    EXPECT_EQ(&selectDoc, otherSelect.getDocument());
    // Clearing removes the select-one and leaves tsml:data with its five base sections.
    select.clear();
    EXPECT_EQ("tsml:weblets tsml:qvml-data tsml:context tsml:options tsml:variables", children(select.dataElement()))
        << "the document's clear empties tsml:data";

    WeblinkWebletTsmlDoc link(&linkDoc, u"std_link", u"Link");
    link.setCaption(u"Show the order");
    WeblinkWebletTsmlDoc linkCopy(link);
    // Caption, image, target and script are set through the original, a copy and an assigned
    // document, yet appear in one weblink in call order.
    linkCopy.setImage(u"order.png");
    WeblinkWebletTsmlDoc linkAssigned(&spare2, u"y", u"Y");
    linkAssigned = linkCopy;
    linkAssigned.setTarget(u"OrderWAM", u"ShowOrder");
    linkAssigned.setScript(u"show(\"1001\");");
    EXPECT_EQ(&linkDoc, linkAssigned.getDocument());
    EXPECT_EQ("tsml:weblink{tsml:caption{=\"Show the order\"},tsml:image{=\"order.png\"},"
              "tsml:weblink-target{tsml:webapplication{=\"OrderWAM\"},tsml:webroutine{=\"ShowOrder\"}},"
              "tsml:script{=\"show(\"1001\");\"}}",
              shape(link.dataElement().selectSingleNode(u"tsml:weblink")));
    EXPECT_EQ("tsml:weblet{tsml:name{=\"std_link\"},tsml:title{=\"Link\"}}",
              shape(linkDoc.selectSingleNode(u"/tsml:data/tsml:context/tsml:weblet")));

    // Only a caption is set, so the expected select-boolean has no true or false children.
    SelectBooleanWebletTsmlDoc choice(&booleanDoc, u"yesno", u"Yes or no", u"FLAG", u"check", false);
    SelectBooleanWebletTsmlDoc choiceCopy(choice);
    SelectBooleanWebletTsmlDoc choiceAssigned(&spare3, u"z", u"Z", u"G", u"radio", true);
    choiceAssigned = choiceCopy;
    EXPECT_EQ(&booleanDoc, choiceAssigned.getDocument());
    choiceAssigned.setCaption(u"Paid");
    EXPECT_EQ("tsml:select-boolean[field-name=FLAG][select-ui=check][preselect=false]{tsml:caption{=\"Paid\"}}",
              shape(choice.dataElement().selectSingleNode(u"tsml:select-boolean")));

    WamLayoutTsmlDoc layout(&layoutDoc, u"orderwam_layout", u"Layout of OrderWAM");
    LayoutWebletInfoSet infos;
    infos.insert(LayoutWebletInfo(LWStringRecord3("HTML", "DESKTOP", ""), "00000001000000002", LWString(), layout));
    infos.insert(LayoutWebletInfo(LWStringRecord3("HTML", "MOBILE", ""), "00000001000000003", LWString(), layout));
    WamLayoutTsmlDoc layoutCopy(layout);
    // Both technology-service records go into the layout element shared with the original.
    layoutCopy.addTechnologyServices(infos);
    EXPECT_EQ(2, layoutDoc.selectNodes(u"/tsml:data/tsml:layout/tsml:technology-services/*").getLength());
    WamLayoutTsmlDoc layoutAssigned(&spare4, u"w", u"W");
    layoutAssigned = layoutCopy;
    WamLayoutTsmlDoc& sameLayout = layoutAssigned;
    layoutAssigned = sameLayout;
    // The layout's clear empties only the technology services; the weblet name and title under
    // tsml:context remain, as 926 checks.
    layoutAssigned.clear();
    EXPECT_EQ("tsml:layout{tsml:technology-services}", shape(layoutDoc.selectSingleNode(u"/tsml:data/tsml:layout")))
        << "the layout's clear empties only its technology services";
    EXPECT_EQ("Layout of OrderWAM", layoutDoc.selectSingleNode(u"/tsml:data/tsml:context/tsml:weblet/tsml:title")
                                        .getFirstChild()
                                        .getNodeValue()
                                        .toUtf8());
    // The emptied technology-services element is filled again through the original document.
    layout.addTechnologyServices(infos);
    EXPECT_EQ(2, layoutDoc.selectNodes(u"/tsml:data/tsml:layout/tsml:technology-services/*").getLength())
        << "the emptied document is filled again";

    LDOMDocument inlineDoc(false, false);
    InlineWebletTsmlDoc inlined(&inlineDoc, 1);
    EXPECT_NE(std::string::npos, shape(inlined.dataElement()).find("tsml:requester{=\"editor\"}"));
    InlineWebletTsmlDoc inlinedCopy(inlined);
    InlineWebletTsmlDoc inlinedAssigned(&spare5, 0);
    inlinedAssigned = inlinedCopy;
    EXPECT_EQ(&inlineDoc, inlinedAssigned.getDocument());
    // The parameters are written in the order given, name before alt.
    inlinedAssigned.setInlinedWeblet(u"std_image", {{u"name", u"PHOTO"}, {u"alt", u"Photo"}});
    EXPECT_EQ("tsml:inlined-weblet[name=std_image]{tsml:with-params{tsml:with-param{tsml:param-name{=\"name\"},"
              "tsml:param-value{=\"PHOTO\"}},tsml:with-param{tsml:param-name{=\"alt\"},tsml:param-value{=\"Photo\"}}}}",
              shape(inlineDoc.selectSingleNode(u"/tsml:data/tsml:inlined-weblet")));
    TsmlDoc& asDocument = inlinedAssigned;
    // Assignment through the TsmlDoc base re-points between two inline documents that already
    // share one document.
    asDocument = static_cast<const TsmlDoc&>(inlined);
    WebletTsmlDoc& asWeblet = layoutAssigned;
    // Assignment through the WebletTsmlDoc base re-points a layout document to the weblink's
    // document, as the next check shows.
    asWeblet = static_cast<const WebletTsmlDoc&>(link);
    EXPECT_EQ(&linkDoc, layoutAssigned.getDocument());
}

// Weblet information records: assignment through the base copies what the
// source's kind carries; the technology-service list's copy is a list of its
// own; a null TSP text joins as "_" and the application.
TEST_F(Tsml, WebletInformationAssignmentAndServiceLists)
{
    FieldWebletInfo proxy(LWStringRecord3("HTML", "DESKTOP", ""), "00000001000000002");
    proxy.proxyFormat = LWString(u"select");
    proxy.templateParams.push_back({LWString(u"name"), LWString(u"name"), {}, {}, {}});
    FieldWebletInfo target;
    WebletInfo& base = target;
    // Assigned through the base, a field record source also copies its proxy format and its
    // template parameters.
    base = static_cast<const WebletInfo&>(proxy);
    EXPECT_EQ("select", target.proxyFormat.toUtf8()) << "a field record through the base copies its proxy format";
    EXPECT_EQ("HTML:DESKTOP", target.serviceName().toUtf8());
    ASSERT_EQ(1u, target.templateParams.size());
    const WebletInfo plain(LWStringRecord3("HTML", "MOBILE", ""), "00000002000000003");
    // A plain weblet record brings its service and modification id and leaves the target with no
    // template parameters.
    base = plain;
    EXPECT_EQ("HTML:MOBILE", target.serviceName().toUtf8());
    EXPECT_EQ("00000002000000003", target.modificationId.toUtf8());
    EXPECT_TRUE(target.templateParams.empty());
    // Self-assignment through the base keeps the service name.
    base = base;
    EXPECT_EQ("HTML:MOBILE", target.serviceName().toUtf8());

    WamLayoutTsmlDoc layout(&doc, u"wam_layout", u"Layout");
    LayoutWebletInfo source(LWStringRecord3("HTML", "DESKTOP", ""), "1", LWString(), layout);
    source.templateReference = LWString(u"std_layout.page");
    source.oldStyle = true;
    LayoutWebletInfo layoutTarget;
    WebletInfo& layoutBase = layoutTarget;
    // Through the base, a layout record copies the document, the template reference and the
    // old-style flag, and re-points the theme element instead of copying it.
    layoutBase = static_cast<const WebletInfo&>(source);
    EXPECT_EQ(&doc, layoutTarget.document);
    EXPECT_EQ("std_layout.page", layoutTarget.templateReference.toUtf8());
    EXPECT_TRUE(layoutTarget.oldStyle);
    layoutTarget.defaultTheme.appendChild(tsml::element(doc, u"tsml:style"));
    // The style appended through the target shows up in the source's theme, so the two share one
    // element.
    EXPECT_EQ(1, source.defaultTheme.getChildNodes().getLength()) << "the elements are re-pointed, not copied";
    layoutBase = plain;
    EXPECT_EQ("HTML:MOBILE", layoutTarget.serviceName().toUtf8());
    // Self-assignment keeps the template reference set earlier.
    layoutTarget = layoutTarget;
    EXPECT_EQ("std_layout.page", layoutTarget.templateReference.toUtf8());

    TechnologyServiceList services(doc);
    // A null TSP text joins as nothing before the underscore, giving _ENG; the count 1234567890 is
    // written as its first nine characters.
    TsmlAddTechnologyService(services, {LWString(), LWString(u"ENG")}, 1234567890);
    // A copy made with true keeps entries of its own, so the HTML_FRA entry added next appears
    // only in the copy.
    TechnologyServiceList copy(services, true);
    TsmlAddTechnologyService(copy, {LWString(u"HTML"), LWString(u"FRA")}, -2);
    EXPECT_EQ("tsml:technology-service-list{tsml:technology-service[used_by=_ENG][lang-count=123456789]}",
              shape(services.element()))
        << "a null TSP text joins as nothing; the count keeps nine characters";
    EXPECT_EQ("tsml:technology-service-list{tsml:technology-service[used_by=_ENG][lang-count=123456789],"
              "tsml:technology-service[used_by=HTML_FRA][lang-count=-2]}",
              shape(copy.element()));
    // the heap forms: a new list of the document, and a copy of a list
    std::unique_ptr<TechnologyServiceList> made = TsmlAddTechnologyServiceList(doc);
    // A list made on the heap for the document starts with no technology services.
    EXPECT_EQ("tsml:technology-service-list", shape(made->element()));
    TsmlAddTechnologyService(*made, {LWString(u"HTML"), LWString(u"ENG")}, 3);
    // Copied from made, this list gets made's entry, and its later entry stays out of made.
    std::unique_ptr<TechnologyServiceList> copied = TsmlAddTechnologyServiceList(*made);
    TsmlAddTechnologyService(*copied, {LWString(u"XHTML"), LWString(u"MOBILE")}, 0);
    EXPECT_EQ("tsml:technology-service-list{tsml:technology-service[used_by=HTML_ENG][lang-count=3]}",
              shape(made->element()))
        << "the copy's entries are its own";
    EXPECT_EQ("tsml:technology-service-list{tsml:technology-service[used_by=HTML_ENG][lang-count=3],"
              "tsml:technology-service[used_by=XHTML_MOBILE][lang-count=0]}",
              shape(copied->element()));
}

TEST(WebSupport, NamesMessagesAndPaths)
{
    // An unknown return code gives <UNKNOWN>; out-of-range output formats, list modes and field
    // modes give Invalid, undefined and NaN.
    EXPECT_STREQ("<UNKNOWN>", P3142_pszCompReturnName(-3));
    EXPECT_STREQ("X_COMP_RETURN_OBJECT_NOT_FOUND", P3142_pszCompReturnName(-5));
    EXPECT_STREQ("Invalid", P3142_pszOutputFormatName(5));
    EXPECT_STREQ("undefined", P3142_pszListModeName(4));
    EXPECT_STREQ("NaN", P3142_pszFieldModeName(5));
    // a path is copied whole: one cut to 260 characters would name another
    // directory, or two the same
    std::string target = "earlier";
    // The callback writes into the string in the third slot of the context; the first two slots
    // are unused here.
    std::string* context[3] = {nullptr, nullptr, &target};
    const std::string long261(261, 'x');
    // A 261-character path is copied whole and the callback returns 1.
    EXPECT_EQ(1, P3142_fCopyPathCallback<3>(context, 0, const_cast<char*>(long261.c_str())));
    EXPECT_EQ(long261, target);
    // A null path returns 0 and empties the target string.
    EXPECT_EQ(0, P3142_fCopyPathCallback<3>(context, 0, nullptr));
    EXPECT_EQ("", target);
}

}  // namespace
