// JSON lists: the columns of a list whose output format is JSON, written as
// one JSON text (headings and five rows of sample values) in a CDATA
// section of tsml:json-list.
#include <cstdlib>
#include <string>

#include "classlib/base/json_writer.h"
#include "classlib/base/lexception.h"
#include "classlib/base/lstream.h"
#include "classlib/base/wide_text.h"
#include "platform/escape/escape.h"
#include "web/tsml/tsml_names.h"
#include "web/tsml/tsml_node.h"

using namespace tsml;

namespace {

constexpr int kSampleRows = 5;

void key(LJsonStreamWriter& w, const char16_t* text)
{
    w.writeKey(text, static_cast<int32_t>(LWStrLen(text)));
}

void keyed(LJsonStreamWriter& w, const char16_t* name, const LWString& value)
{
    key(w, name);
    w.writeString(value, LJsonStreamWriter::kEscaped);
}

// A number sample in JSON's notation: as written when it is one, with the
// column's own decimal comma as a point; none when it is no number.
bool jsonNumber(const JsonListColumn& c, std::u16string& number)
{
    number.assign(c.sampleValue.isNull() ? std::u16string_view() : c.sampleValue.view());
    if (c.decimalSeparator == ',')
        for (char16_t& ch : number)
            if (ch == u',') {
                ch = u'.';
                break;
            }
    return esc::IsJsonNumber(std::u16string_view(number));
}

void sampleValue(LJsonStreamWriter& w, const JsonListColumn& c)
{
    switch (c.type) {
    case 'F':
    case 'I':
    case 'P':
    case 'S': {
        // A column without a sample shows 0; a sample that is no number
        // would make the text invalid JSON, and another number would be a
        // sample the developer did not give: it is refused.
        std::u16string number;
        if (c.sampleValue.isNull() || c.sampleValue.length() == 0)
            w.writeRaw(u"0", 1, LJsonStreamWriter::kRaw);
        else if (jsonNumber(c, number))
            w.writeRaw(number.data(), static_cast<int32_t>(number.size()), LJsonStreamWriter::kRaw);
        else
            // the message shows the texts as stored, in the job's own code
            // page (their UTF-8 form would be encoded a second time there)
            throw WamTextRefused(("The sample value \"" + c.storedSample + "\" of the numeric column " +
                                  c.storedName + " of a JSON list is no number; change the sample.")
                                     .c_str());
        break;
    }
    case 'Y': w.writeRaw(u"true", 4, LJsonStreamWriter::kRaw); break;
    default: w.writeString(c.sampleValue.isNull() ? LWString(u"") : c.sampleValue, LJsonStreamWriter::kEscaped);
    }
}

}  // namespace

JsonListTsmlNodeImpl::JsonListTsmlNodeImpl(LDOMDocument& doc, const ListInfo& list)
    : listName(LWString::fromMultiByte(list.szName))
{
    jsonList = element(doc, u"tsml:json-list");
    attach(doc, jsonList, u"name", listName);
}

void JsonListTsmlNode::addColumn(const TsmlFieldRecord& field, const TechServiceSet&)
{
    JsonListColumn c;
    // Name, headings and sample value are texts of the repository in one
    // code page, the document's.
    c.name = LWString::fromMultiByteCodePage(field.name, codePage());
    c.type = field.type;
    c.decimalSeparator = field.decimalSeparator;
    c.heading1 = LWString::fromMultiByteCodePage(field.heading1, codePage());
    c.heading2 = LWString::fromMultiByteCodePage(field.heading2, codePage());
    c.heading3 = LWString::fromMultiByteCodePage(field.heading3, codePage());
    c.sampleValue = LWString::fromMultiByteCodePage(field.sampleValue, codePage());
    c.storedName = field.name ? field.name : "";
    c.storedSample = field.sampleValue ? field.sampleValue : "";
    m_json->columns.push_back(std::move(c));
}

void JsonListTsmlNode::writeJsonList()
{
    LMemoryStream stream(1, nullptr, 2048);
    LWString text;
    try {
        WideTextBuffer out(&stream, 2, 0);
        LJsonStreamWriter w(out);
        w.startDocument();
        w.startObject();
        key(w, u"list");
        w.startObject();
        const LWString& name = m_json->listName;
        w.writeKey(name.c_str(), name.length());
        w.startObject();
        key(w, u"header");
        w.startArray();
        for (const JsonListColumn& c : m_json->columns) {
            w.startObject();
            keyed(w, u"name", c.name);
            if (c.heading1.length() > 0)
                keyed(w, u"heading-1", c.heading1);
            if (c.heading2.length() > 0)
                keyed(w, u"heading-2", c.heading2);
            if (c.heading3.length() > 0)
                keyed(w, u"heading-3", c.heading3);
            w.endObject();
        }
        w.endArray();
        key(w, u"entries");
        w.startArray();
        for (int row = 0; row < kSampleRows; ++row) {
            w.startArray();
            for (const JsonListColumn& c : m_json->columns)
                sampleValue(w, c);
            w.endArray();
        }
        w.endArray();
        w.endObject();
        w.endObject();
        w.endObject();
        w.endDocument();
        text = LStream_ReadAllWideText(stream);
    } catch (const LJsonWriterException& e) {
        throw TSMLException(e.message());
    }
    // The text stands in a CDATA section, which "]]>" would end: inside a
    // JSON string (the only place it can stand) its '>' is written as the
    // escape of the same character.
    std::u16string cdata(text.isNull() ? std::u16string_view() : text.view());
    for (size_t at = cdata.find(u"]]>"); at != std::u16string::npos; at = cdata.find(u"]]>", at + 2))
        cdata.replace(at + 2, 1, u"\\u003e");
    m_json->jsonList.appendChild(getDocument()->createCDATASection(LWString(cdata.c_str())));
}
