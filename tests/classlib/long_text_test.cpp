// A document text longer than the parser's signed 32-bit size is refused
// before a byte of it is read. The text is a private anonymous mapping of
// 2^31 and of 2^31 + 1 bytes that nothing touches: it takes no memory, and
// mincore() shows afterwards that not one of its pages was read (a read
// page of such a mapping becomes resident).
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/xml/dom_internal.h"

namespace {

class UntouchedText {
public:
    explicit UntouchedText(size_t size) : m_size(size)
    {
        void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        m_text = p == MAP_FAILED ? nullptr : static_cast<const char*>(p);
    }
    ~UntouchedText()
    {
        if (m_text)
            ::munmap(const_cast<char*>(m_text), m_size);
    }
    UntouchedText(const UntouchedText&) = delete;
    UntouchedText& operator=(const UntouchedText&) = delete;

    std::string_view text() const { return {m_text, m_size}; }
    // The pages of the text that were read (resident), -1 when unknown.
    long pagesRead() const
    {
        const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
        std::vector<unsigned char> resident((m_size + page - 1) / page);
        if (::mincore(const_cast<char*>(m_text), m_size, resident.data()) != 0)
            return -1;
        long read = 0;
        for (unsigned char r : resident)
            read += r & 1;
        return read;
    }

private:
    const char* m_text = nullptr;
    size_t m_size;
};

TEST(LongText, ATextPastTheParsersSizeIsRefusedUnread)
{
    const size_t limit = static_cast<size_t>(INT_MAX);
    for (size_t size : {limit + 1, limit + 2}) {
        SCOPED_TRACE(size);
        UntouchedText t(size);
        ASSERT_NE(t.text().data(), nullptr) << "no address space for the text";
        ASSERT_EQ(t.pagesRead(), 0);
        const MSXMLDOM::ParseResult r = MSXMLDOM::parseXml(MSXMLDOM::ParseSource::Text, t.text(), false);
        EXPECT_EQ(r.doc, nullptr);
        EXPECT_EQ(r.error, "The document is longer than 2,147,483,647 bytes, the most the parser reads");
        EXPECT_EQ(t.pagesRead(), 0) << "the refused text was read";
    }
}

}  // namespace
