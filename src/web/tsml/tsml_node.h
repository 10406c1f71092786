// The TSML document model: nodes and documents of the generation metadata,
// each public class keeping its state in an implementation object of its
// own level.  Copies of a node share its DOM content (the facades share the
// nodes); assignment re-points an object to the source's content.
//
//   TsmlNode ── FieldTsmlNode
//            ├─ ListTsmlNode ── XmlListTsmlNode, JsonListTsmlNode
//            └─ TsmlDoc ── WebRoutineTsmlDoc, InlineWebletTsmlDoc,
//                         WebletTsmlDoc ── WamLayoutTsmlDoc, SelectOneWebletTsmlDoc,
//                                          SelectBooleanWebletTsmlDoc, WeblinkWebletTsmlDoc
#pragma once

#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "classlib/base/lexception.h"
#include "classlib/base/lstrings.h"
#include "classlib/xml/dom.h"
#include "classlib/xml/xslt.h"
#include "platform/dqoo/dqoo_wam.h"
#include "web/tsml/tsml_factories.h"
#include "web/tsml/tsml_records.h"

class ListTsmlNode;

// State shared by every node kind: the document, the weblet and select-one factories, the data
// sections and the transformer. Its defaulted copy goes member by member, so the copied element
// handles refer to the same DOM content.
struct TsmlNodeImpl {
    TsmlNodeImpl(LDOMDocument* doc, uint32_t inlineMode);
    virtual ~TsmlNodeImpl() = default;
    TsmlNodeImpl(const TsmlNodeImpl&) = default;
    TsmlNodeImpl& operator=(const TsmlNodeImpl&) = default;

    // A raw pointer; the defaulted destructor does not delete it.
    LDOMDocument* document;
    WebletFactory weblets;
    QvmlSelectOneFactory selectOnes;
    LDOMElement data;        // tsml:data
    LDOMElement webletList;  // tsml:weblets
    LDOMElement qvmlData;    // tsml:qvml-data
    LXslTransformer transformer;
    // 0 is the value the text conversions read as the default code page.
    uint32_t codePage = 0;
    uint32_t inlineMode;
};

class TsmlNode {
public:
    // A default node has no implementation object. getDocument, codePage, inlineMode and every
    // other member that reads m_node need a node built with a document.
    TsmlNode() = default;
    // kind 0: a document (full-document "true"), 1: a field or list node.
    TsmlNode(LDOMDocument* doc, int kind, uint32_t inlineMode);
    TsmlNode(const TsmlNode& other);
    virtual ~TsmlNode();

    // Virtual, so assigning through a TsmlNode reference reaches the most derived override.
    virtual TsmlNode& operator=(const TsmlNode& other);
    virtual void clear();

    LDOMDocument* getDocument() const { return m_node->document; }
    uint32_t codePage() const { return m_node->codePage; }
    void setCodePage(const uint32_t& codePage) { m_node->codePage = codePage; }
    uint32_t inlineMode() const { return m_node->inlineMode; }

    // The XML text of the whole document.
    LWString& getXml(LWString& out) const;
    // The whole document transformed by the stylesheet node: the output bytes.
    // XSLT failures become TSMLException.
    LCharBuffer transform(const LDOMNode& stylesheet) const;

    void addWeblet(const TechServiceSet& set);
    std::unique_ptr<ListTsmlNode> createListNode(const ListInfo& list);

    // Builder steps.
    void attachSections();
    LDOMNode appendToData(const LDOMNode& node);
    LDOMNode insertFirstInData(const LDOMNode& node);
    LDOMNode removeFromData(const LDOMNode& node);
    LDOMNode insertIntoDataBefore(const LDOMNode& node, const LWString& name);
    void clearWeblets();
    void clearQvmlData();
    bool isWebletUnlisted(const LWString& name) const;
    void addSelectOne(const TsmlFieldRecord& field, WebletReference& reference);
    // Returns the element by non-const reference from a const member, because the element lives in
    // the implementation object, not in the node itself.
    LDOMElement& dataElement() const { return m_node->data; }

protected:
    // Builds a field's tsml:field and lists its weblet (shared by the field
    // node and the documents that hold fields).
    LDOMElement buildField(FieldFactory& factory, const TsmlFieldRecord& field, const TechServiceSet& set);

    // Owned by this node alone. Each derived level keeps its own implementation pointer beside
    // this one.
    std::unique_ptr<TsmlNodeImpl> m_node;
};

// Assignment of one implementation pointer by the rules of the model.
template <class Impl> void TsmlAssignImpl(std::unique_ptr<Impl>& target, const std::unique_ptr<Impl>& source)
{
    // Same object or both null: nothing to do, and self-assignment stops here.
    if (target.get() == source.get())
        return;
    // A null source empties the target.
    if (!source) {
        target.reset();
    } else if (target) {
        *target = *source;
    } else {
        // With no target yet, a new copy of the source implementation is made. An existing target
        // is instead copy-assigned in place, so its address does not change.
        target = std::make_unique<Impl>(*source);
    }
}

template <class Impl> std::unique_ptr<Impl> TsmlCopyImpl(const std::unique_ptr<Impl>& source)
{
    // A null source gives a null pointer. Otherwise a new implementation is copied from it, for
    // use by the copy constructors.
    return source ? std::make_unique<Impl>(*source) : nullptr;
}

// ---- field node -----------------------------------------------------------------

struct FieldTsmlNodeImpl {
    explicit FieldTsmlNodeImpl(LDOMDocument& doc) : fields(doc) {}
    virtual ~FieldTsmlNodeImpl() = default;
    FieldTsmlNodeImpl(const FieldTsmlNodeImpl&) = default;
    FieldTsmlNodeImpl& operator=(const FieldTsmlNodeImpl&) = default;
    // The one field factory of this node; every tsml:field the node builds comes from it.
    FieldFactory fields;
};

class FieldTsmlNode : public TsmlNode {
public:
    FieldTsmlNode(LDOMDocument* doc, uint32_t inlineMode);
    FieldTsmlNode(const FieldTsmlNode& other);
    ~FieldTsmlNode() override;
    using TsmlNode::operator=;
    // The using declaration keeps the base assignment visible beside this overload, which would
    // otherwise hide it.
    virtual FieldTsmlNode& operator=(const FieldTsmlNode& other);
    void addField(const TsmlFieldRecord& field, const TechServiceSet& set);

private:
    std::unique_ptr<FieldTsmlNodeImpl> m_field;
};

// ---- list nodes -----------------------------------------------------------------

class ListTsmlNode : public TsmlNode {
public:
    ListTsmlNode() = default;
    // Kind 1 marks a field or list node; the list info is not used at this level.
    ListTsmlNode(LDOMDocument* doc, const ListInfo& list, uint32_t inlineMode) : TsmlNode(doc, 1, inlineMode) {}
    // Takes the parent's node state, so the list works on the parent's document.
    explicit ListTsmlNode(const TsmlNode& parent) : TsmlNode(parent) {}
    ListTsmlNode(const ListTsmlNode& other) : TsmlNode(other) {}
    using TsmlNode::operator=;
    virtual ListTsmlNode& operator=(const ListTsmlNode& other);
    // Each list kind gathers columns its own way. The JSON list keeps JsonListColumn records until
    // writeJsonList.
    virtual void addColumn(const TsmlFieldRecord& field, const TechServiceSet& set) = 0;
    // Does nothing here; only the JSON list overrides it, so callers can call it on any list node.
    virtual void writeJsonList() {}
    virtual bool isInlined() const = 0;
    virtual bool isHidden() const = 0;
    virtual bool isJsonList() const = 0;
};

struct XmlListTsmlNodeImpl {
    XmlListTsmlNodeImpl(LDOMDocument& doc, const ListInfo& list, uint32_t inlineMode);
    virtual ~XmlListTsmlNodeImpl() = default;
    XmlListTsmlNodeImpl(const XmlListTsmlNodeImpl&) = default;
    XmlListTsmlNodeImpl& operator=(const XmlListTsmlNodeImpl&) = default;
    // One header factory and one column factory per list, each reused for every column added.
    HeaderFactory headers;
    ColumnFactory columns;
    LDOMElement list, mode, listHeader, listEntries, entry;
    LDOMText modeText;
    LDOMElement lists;  // the document's tsml:lists
    // Both flags start false; isInlined and isHidden report them as they stand.
    bool inlined = false;
    bool hidden = false;
};

class XmlListTsmlNode : public ListTsmlNode {
public:
    XmlListTsmlNode() = default;
    XmlListTsmlNode(LDOMDocument* doc, const ListInfo& list, uint32_t inlineMode);
    XmlListTsmlNode(const TsmlNode& parent, const ListInfo& list);
    XmlListTsmlNode(const XmlListTsmlNode& other);
    ~XmlListTsmlNode() override;
    using ListTsmlNode::operator=;
    virtual XmlListTsmlNode& operator=(const XmlListTsmlNode& other);

    void addColumn(const TsmlFieldRecord& field, const TechServiceSet& set) override;
    bool isInlined() const override { return m_list->inlined; }
    bool isHidden() const override { return m_list->hidden; }
    bool isJsonList() const override { return false; }
    void attachToLists();

private:
    std::unique_ptr<XmlListTsmlNodeImpl> m_list;
};

// A text of the repository that a generated document cannot hold as it is
// (a control character XML refuses, a number sample that is no number) is
// refused with its name: the job ends with an error (F), not a warning.
class WamTextRefused : public LException {
public:
    // Carries only the message text given to it.
    explicit WamTextRefused(const char* message) noexcept : LException(message) {}
};

// One column of a JSON list: texts converted when the column is added, written later by
// writeJsonList.
struct JsonListColumn {
    LWString name;
    // The field type letter. F, I, P and S columns get number samples, Y gets true, and any other
    // type gets a string.
    uint32_t type = 0;
    // Used to read a sample in the column's own notation; a point is accepted as well.
    char decimalSeparator = '.';
    LWString heading1, heading2, heading3;
    LWString sampleValue;
    std::string storedName, storedSample; /* as stored, for the job's messages */
};

// listName is both the name attribute of tsml:json-list and the key of the list object in the JSON
// text.
struct JsonListTsmlNodeImpl {
    JsonListTsmlNodeImpl(LDOMDocument& doc, const ListInfo& list);
    virtual ~JsonListTsmlNodeImpl() = default;
    JsonListTsmlNodeImpl(const JsonListTsmlNodeImpl&) = default;
    JsonListTsmlNodeImpl& operator=(const JsonListTsmlNodeImpl&) = default;
    LWString listName;
    LDOMElement jsonList;  // tsml:json-list
    // Columns keep the order they were added in. That order is the order of the headings and of
    // each sample row.
    std::list<JsonListColumn> columns;
};

class JsonListTsmlNode : public ListTsmlNode {
public:
    JsonListTsmlNode() = default;
    JsonListTsmlNode(LDOMDocument* doc, const ListInfo& list, uint32_t inlineMode);
    JsonListTsmlNode(const TsmlNode& parent, const ListInfo& list);
    JsonListTsmlNode(const JsonListTsmlNode& other);
    ~JsonListTsmlNode() override;
    using ListTsmlNode::operator=;
    virtual JsonListTsmlNode& operator=(const JsonListTsmlNode& other);

    void addColumn(const TsmlFieldRecord& field, const TechServiceSet& set) override;
    void writeJsonList() override;
    // A JSON list is never inlined and never hidden.
    bool isInlined() const override { return false; }
    bool isHidden() const override { return false; }
    bool isJsonList() const override { return true; }
    void attachToLists();

private:
    std::unique_ptr<JsonListTsmlNodeImpl> m_json;
};

// The list-node factory: a JSON list node for a non-zero output format,
// else an XML list node.
std::unique_ptr<ListTsmlNode> makeListNode(LDOMDocument* doc, const ListInfo& list, uint32_t inlineMode);
// Makes the same choice of node kind as the overload above, built on the parent's node state.
std::unique_ptr<ListTsmlNode> makeListNode(const TsmlNode& parent, const ListInfo& list);

// ---- documents ----------------------------------------------------------------------

struct TsmlDocImpl {
    explicit TsmlDocImpl(LDOMDocument& doc);
    virtual ~TsmlDocImpl() = default;
    TsmlDocImpl(const TsmlDocImpl&) = default;
    TsmlDocImpl& operator=(const TsmlDocImpl&) = default;
    LDOMElement context;  // tsml:context
    LDOMElement options;  // tsml:options
};

class TsmlDoc : public TsmlNode {
public:
    // Built as kind 0, a full document.
    TsmlDoc(LDOMDocument* doc, uint32_t inlineMode);
    TsmlDoc(const TsmlDoc& other);
    ~TsmlDoc() override;
    using TsmlNode::operator=;
    virtual TsmlDoc& operator=(const TsmlDoc& other);
    void clear() override;

    void attachSections();
    void setContextValue(const LWString& name, const LWString& value);
    void setLanguage(const LWString& language, const LWString& isoLanguage);
    void addContextNode(const LWString& name, const LDOMNode& node);
    void setOption(const LWString& name, const LWString& value);
    LDOMNode findOption(const LWString& name) const;

protected:
    // The first element "tsml:<name>" of the document, or a new one placed in
    // tsml:context (*created tells which).
    LDOMElement contextElement(const LWString& name, bool* created);

    std::unique_ptr<TsmlDocImpl> m_doc;
};

struct WebRoutineTsmlDocImpl {
    explicit WebRoutineTsmlDocImpl(LDOMDocument& doc);
    virtual ~WebRoutineTsmlDocImpl() = default;
    WebRoutineTsmlDocImpl(const WebRoutineTsmlDocImpl&) = default;
    WebRoutineTsmlDocImpl& operator=(const WebRoutineTsmlDocImpl&) = default;
    // The routine's own field factory; addField builds the routine's fields with it.
    FieldFactory fields;
    LDOMElement replacedQvml, serverInstructions, fieldList, lists;
};

class WebRoutineTsmlDoc : public TsmlDoc {
public:
    WebRoutineTsmlDoc(LDOMDocument* doc, uint32_t inlineMode);
    WebRoutineTsmlDoc(const WebRoutineTsmlDoc& other);
    ~WebRoutineTsmlDoc() override;
    using TsmlDoc::operator=;
    virtual WebRoutineTsmlDoc& operator=(const WebRoutineTsmlDoc& other);
    void clear() override;

    void attachSections();
    // Puts node first in tsml:data.
    LDOMNode insertFirst(const LDOMNode& node) { return insertFirstInData(node); }
    void setSsi(const LWString& value);
    void setReplacedQvml(LDOMDocument& qvmlDocument);
    void addField(const TsmlFieldRecord& field, const TechServiceSet& set);

private:
    std::unique_ptr<WebRoutineTsmlDocImpl> m_routine;
};

struct InlineWebletTsmlDocImpl {
    explicit InlineWebletTsmlDocImpl(LDOMDocument& doc);
    virtual ~InlineWebletTsmlDocImpl() = default;
    InlineWebletTsmlDocImpl(const InlineWebletTsmlDocImpl&) = default;
    InlineWebletTsmlDocImpl& operator=(const InlineWebletTsmlDocImpl&) = default;
    // The inline document's own field factory, separate from the one in WebRoutineTsmlDocImpl.
    FieldFactory fields;
    WithParamFactory withParam;
    LDOMElement fieldList, inlinedWeblet, withParams;
    LDOMAttribute name;
    // Starts false.
    bool placed = false;
};

class InlineWebletTsmlDoc : public TsmlDoc {
public:
    // requesterKind 1: the editor asks; any other value: the generator.
    InlineWebletTsmlDoc(LDOMDocument* doc, int requesterKind);
    InlineWebletTsmlDoc(const InlineWebletTsmlDoc& other);
    ~InlineWebletTsmlDoc() override;
    using TsmlDoc::operator=;
    virtual InlineWebletTsmlDoc& operator=(const InlineWebletTsmlDoc& other);
    void clear() override;

    void initialise(int requesterKind);
    void setInlinedWeblet(const LWString& name, const std::vector<std::pair<LWString, LWString>>& parameters);
    void addField(const TsmlFieldRecord& field, const TechServiceSet& set);

private:
    std::unique_ptr<InlineWebletTsmlDocImpl> m_inline;
};

class WebletTsmlDoc : public TsmlDoc {
public:
    // Weblet documents are always built with inline mode 0.
    explicit WebletTsmlDoc(LDOMDocument* doc) : TsmlDoc(doc, 0) {}
    WebletTsmlDoc(const WebletTsmlDoc&) = default;
    using TsmlDoc::operator=;
    virtual WebletTsmlDoc& operator=(const WebletTsmlDoc& other);
    void setNameAndTitle(const LWString& name, const LWString& title);
};

struct WamLayoutTsmlDocImpl {
    explicit WamLayoutTsmlDocImpl(LDOMDocument& doc);
    virtual ~WamLayoutTsmlDocImpl() = default;
    WamLayoutTsmlDocImpl(const WamLayoutTsmlDocImpl&) = default;
    WamLayoutTsmlDocImpl& operator=(const WamLayoutTsmlDocImpl&) = default;
    LDOMElement layout, technologyServices;
    LayoutWebletInfoFactory services;
    LayoutWebletInfoSet layoutWeblets;  // the inspected layout weblets
};

class WamLayoutTsmlDoc : public WebletTsmlDoc {
public:
    WamLayoutTsmlDoc(LDOMDocument* doc, const LWString& name, const LWString& title);
    WamLayoutTsmlDoc(const WamLayoutTsmlDoc& other);
    ~WamLayoutTsmlDoc() override;
    using WebletTsmlDoc::operator=;
    virtual WamLayoutTsmlDoc& operator=(const WamLayoutTsmlDoc& other);
    void clear() override;

    void addTechnologyServices(const LayoutWebletInfoSet& info);
    // Returns a mutable reference, so callers can fill the set after the document is built.
    LayoutWebletInfoSet& layoutWeblets() { return m_layout->layoutWeblets; }

private:
    std::unique_ptr<WamLayoutTsmlDocImpl> m_layout;
};

struct SelectOneWebletTsmlDocImpl {
    SelectOneWebletTsmlDocImpl(LDOMDocument& doc, const LWString& fieldName, const LWString& selectUi, bool preselect);
    virtual ~SelectOneWebletTsmlDocImpl() = default;
    SelectOneWebletTsmlDocImpl(const SelectOneWebletTsmlDocImpl&) = default;
    SelectOneWebletTsmlDocImpl& operator=(const SelectOneWebletTsmlDocImpl&) = default;
    QvmlItemFactory items;
    LDOMElement selectOne;
};

class SelectOneWebletTsmlDoc : public WebletTsmlDoc {
public:
    SelectOneWebletTsmlDoc(LDOMDocument* doc, const LWString& name, const LWString& title, const LWString& fieldName,
                           const LWString& selectUi, bool preselect);
    SelectOneWebletTsmlDoc(const SelectOneWebletTsmlDoc& other);
    ~SelectOneWebletTsmlDoc() override;
    using WebletTsmlDoc::operator=;
    virtual SelectOneWebletTsmlDoc& operator=(const SelectOneWebletTsmlDoc& other);
    void addItem(const char* caption, const char* value, const char* variable, uint32_t isDefault);

private:
    std::unique_ptr<SelectOneWebletTsmlDocImpl> m_select;
};

struct SelectBooleanWebletTsmlDocImpl {
    SelectBooleanWebletTsmlDocImpl(LDOMDocument& doc, const LWString& fieldName, const LWString& selectUi,
                                   bool preselect);
    virtual ~SelectBooleanWebletTsmlDocImpl() = default;
    SelectBooleanWebletTsmlDocImpl(const SelectBooleanWebletTsmlDocImpl&) = default;
    SelectBooleanWebletTsmlDocImpl& operator=(const SelectBooleanWebletTsmlDocImpl&) = default;
    LDOMElement selectBoolean;
};

class SelectBooleanWebletTsmlDoc : public WebletTsmlDoc {
public:
    SelectBooleanWebletTsmlDoc(LDOMDocument* doc, const LWString& name, const LWString& title,
                               const LWString& fieldName, const LWString& selectUi, bool preselect);
    SelectBooleanWebletTsmlDoc(const SelectBooleanWebletTsmlDoc& other);
    ~SelectBooleanWebletTsmlDoc() override;
    using WebletTsmlDoc::operator=;
    virtual SelectBooleanWebletTsmlDoc& operator=(const SelectBooleanWebletTsmlDoc& other);
    void setCaption(const LWString& text);
    void addValue(const char16_t* elementName, const LWString& caption, const LWString& value);
    // setTrue and setFalse differ only in the element name they pass to addValue: tsml:true or
    // tsml:false.
    void setTrue(const LWString& caption, const LWString& value) { addValue(u"tsml:true", caption, value); }
    void setFalse(const LWString& caption, const LWString& value) { addValue(u"tsml:false", caption, value); }

private:
    std::unique_ptr<SelectBooleanWebletTsmlDocImpl> m_select;
};

struct WeblinkWebletTsmlDocImpl {
    explicit WeblinkWebletTsmlDocImpl(LDOMDocument& doc);
    virtual ~WeblinkWebletTsmlDocImpl() = default;
    WeblinkWebletTsmlDocImpl(const WeblinkWebletTsmlDocImpl&) = default;
    WeblinkWebletTsmlDocImpl& operator=(const WeblinkWebletTsmlDocImpl&) = default;
    LDOMElement weblink;
};

class WeblinkWebletTsmlDoc : public WebletTsmlDoc {
public:
    WeblinkWebletTsmlDoc(LDOMDocument* doc, const LWString& name, const LWString& title);
    WeblinkWebletTsmlDoc(const WeblinkWebletTsmlDoc& other);
    ~WeblinkWebletTsmlDoc() override;
    using WebletTsmlDoc::operator=;
    virtual WeblinkWebletTsmlDoc& operator=(const WeblinkWebletTsmlDoc& other);
    void setCaption(const LWString& text);
    void setImage(const LWString& text);
    void setTarget(const LWString& webapplication, const LWString& webroutine);
    void setScript(const LWString& text);

private:
    std::unique_ptr<WeblinkWebletTsmlDocImpl> m_weblink;
};
