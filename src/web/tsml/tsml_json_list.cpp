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

std::u16string_view withoutBlanks(const LWString& text)
{
    std::u16string_view t = text.isNull() ? std::u16string_view() : text.view();
    while (!t.empty() && t.front() == u' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == u' ')
        t.remove_suffix(1);
    return t;
}

// A number sample in JSON's notation. A text that is a JSON number is
// written as it stands; a decimal number in the column's own notation - a
// plus sign, leading zeros, the column's decimal comma, a point with digits
// on one side only - is the same number in JSON's notation; anything else
// is no number.
bool jsonNumber(const JsonListColumn& c, std::u16string& number)
{
    const std::u16string_view t = withoutBlanks(c.sampleValue);
    number.assign(t);
    if (esc::IsJsonNumber(std::u16string_view(number)))
        return true;
    size_t i = 0;
    const auto digits = [&] {
        const size_t start = i;
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
            ++i;
        return t.substr(start, i - start);
    };
    const bool negative = i < t.size() && t[i] == u'-';
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    std::u16string_view whole = digits();
    std::u16string_view fraction;
    const char16_t separator = static_cast<char16_t>(static_cast<unsigned char>(c.decimalSeparator));
    if (i < t.size() && (t[i] == u'.' || t[i] == separator)) {
        ++i;
        fraction = digits();
    }
    if (whole.empty() && fraction.empty())
        return false;
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove_prefix(1);
    number.assign(negative ? u"-" : u"");
    number.append(whole.empty() ? u"0" : whole);
    if (!fraction.empty())
        number.append(u".").append(fraction);
    number.append(t.substr(i));  // an exponent, which must be JSON's
    return esc::IsJsonNumber(std::u16string_view(number));
}

void sampleValue(LJsonStreamWriter& w, const JsonListColumn& c)
{
    switch (c.type) {
    case 'F':
    case 'I':
    case 'P':
    case 'S': {
        // A column without a sample (or a blank one) shows 0; a sample
        // that is no number would make the text invalid JSON, and another
        // number would be a sample the developer did not give: it is
        // refused.
        std::u16string number;
        if (withoutBlanks(c.sampleValue).empty())
            w.writeRaw(u"0", 1, LJsonStreamWriter::kRaw);
        else if (jsonNumber(c, number))
            w.writeRaw(number.data(), static_cast<int32_t>(number.size()), LJsonStreamWriter::kRaw);
        else
            // the message shows the texts as stored, in the job's own code
            // page (their UTF-8 form would be encoded a second time there)
            throw WamTextRefused(("The sample value \"" + c.storedSample + "\" of the numeric column " + c.storedName +
                                  " of a JSON list is no number; change the sample.")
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
