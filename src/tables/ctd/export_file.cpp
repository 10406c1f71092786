// Table-definition export file: header, records of numbered fields in packed
// decimal, optional run-length compression, end record.
#include "tables/ctd/ctd.h"

#include "platform/dqoz/dqoz.h"

#include <algorithm>
#include <cstring>

namespace {

// A read file's first 26 bytes must equal one of the two header constants, and that header alone
// decides compression.
constexpr size_t kHeaderLength = 26;
// A 'P' item takes 6 bytes, so only runs of 7 or more equal bytes are coded as one; shorter runs
// stay literal.
constexpr size_t kMinRun = 7;
// The code of the field-less record written by X_CTD_CloseExportFile.
constexpr uint16_t kEndRecord = 999;
constexpr uint16_t kMaxRecordCode = 9999;  // two bytes of packed decimal

// True when every half-byte of the packed-decimal number is a digit: the
// writer writes no other, and one above 9 would be read as another number
// (a record code of FF FF as 16,665, past the four digits a code holds).
bool packedDigits(const unsigned char* buffer, size_t n)
{
    // Each byte must hold two digit nibbles, each 0 to 9.
    for (size_t i = 0; i < n; ++i)
        if ((buffer[i] >> 4) > 9 || (buffer[i] & 0x0F) > 9)
            return false;
    return true;
}

}  // namespace

X_CTD_EXPORT_FILE::~X_CTD_EXPORT_FILE()
{
    // The destructor only closes the stream and writes no end record; only X_CTD_CloseExportFile
    // adds one.
    if (stream)
        std::fclose(stream);
}

void X_CTD_PackDecimal(unsigned char* buffer, size_t n, uint32_t value)
{
    // Writes two decimal digits per byte, most significant first and right-aligned with zero fill.
    // For example, 999 in 2 bytes is 09 99. Digits past 2n are dropped: 12345 in 2 bytes gives 23
    // 45.
    std::memset(buffer, 0, n);
    for (size_t i = n; i-- > 0 && value != 0;) {
        unsigned low = value % 10;
        value /= 10;
        unsigned high = value % 10;
        value /= 10;
        buffer[i] = static_cast<unsigned char>((high << 4) | low);
    }
}

uint32_t X_CTD_UnpackDecimal(const unsigned char* buffer, size_t n)
{
    // Reads 2n digits without checking them, so callers run packedDigits first. For example, 00 00
    // 01 23 gives 123.
    uint32_t value = 0;
    for (size_t i = 0; i < n; ++i) {
        value = value * 10 + ((buffer[i] >> 4) & 0x0F);
        value = value * 10 + (buffer[i] & 0x0F);
    }
    return value;
}

int X_CTD_OpenExportFile(const char* path, X_CTD_EXPORT_FILE_PTR& handle, int mode)
{
    // A file still open in the handle is closed as its close closes it (a
    // file being written gets its end record), not dropped half written.
    if (handle)
        X_CTD_CloseExportFile(handle);
    // Even on failure the handle stays allocated, with no stream, so later reads and writes return
    // 2.
    handle = std::make_unique<X_CTD_EXPORT_FILE>();
    X_CTD_EXPORT_FILE& h = *handle;
    h.mode = mode;
    h.stored.assign(X_CTD_EXPORT_BUFFER, 0);
    h.work.assign(X_CTD_EXPORT_BUFFER, 0);
    // Mode 1 reads, 2 writes plain and 3 writes compressed; any other mode fails with 0.
    if (mode != 1 && mode != 2 && mode != 3)
        return 0;
    // a file read is opened only where a regular file has the name, never
    // waiting on a FIFO or a device
    h.stream = !path       ? nullptr
               : mode == 1 ? dqoz::OpenStreamForReading(path, "rb", dqoz::InputKind::Binary)
                           : std::fopen(path, "wb");
    if (!h.stream)
        return 0;
    if (mode == 1) {
        char header[kHeaderLength];
        if (std::fread(header, 1, kHeaderLength, h.stream) != kHeaderLength)
            return 0;
        if (std::memcmp(header, X_CTD_EXPORT_HEADER_NORM, kHeaderLength) == 0)
            h.compressed = 0;
        else if (std::memcmp(header, X_CTD_EXPORT_HEADER_COMP, kHeaderLength) == 0)
            h.compressed = 1;
        else
            return 0;
    } else {
        h.compressed = mode == 3 ? 1 : 0;
        // The header is written at open, so a file holds it even if no record follows.
        std::fwrite(mode == 3 ? X_CTD_EXPORT_HEADER_COMP : X_CTD_EXPORT_HEADER_NORM, 1, kHeaderLength, h.stream);
    }
    return std::ferror(h.stream) ? 0 : 1;
}

size_t X_CTD_CompressRecord(const X_CTD_EXPORT_FILE& handle, const unsigned char* body, size_t length,
                            unsigned char* output, size_t outputSize)
{
    // Without compression the body is stored as-is; the result is -1 if it does not fit.
    if (!handle.compressed) {
        if (length > outputSize)
            return static_cast<size_t>(-1);
        std::memcpy(output, body, length);
        return length;
    }
    // The compressed form is a series of items: 'S' with a 4-byte packed count followed by that
    // many literal bytes, and 'P' with a byte and a 4-byte count, ending with 'E'. For example, A,
    // eight B's, C gives S1 A, P B 8, S1 C, E, which is 19 bytes.
    size_t out = 0;
    // An S item's count is known only when its literals end, so 4 placeholder bytes are reserved
    // and filled in by closeItem.
    size_t openItem = static_cast<size_t>(-1);  // position of the open 'S' item
    uint32_t openCount = 0;
    auto closeItem = [&] {
        if (openItem != static_cast<size_t>(-1))
            X_CTD_PackDecimal(output + openItem + 1, 4, openCount);
        openItem = static_cast<size_t>(-1);
        openCount = 0;
    };
    size_t i = 0;
    while (i < length) {
        size_t run = 1;
        while (i + run < length && body[i + run] == body[i])
            ++run;
        if (run >= kMinRun) {
            closeItem();
            if (out + 6 > outputSize)
                return static_cast<size_t>(-1);
            output[out] = 'P';
            output[out + 1] = body[i];
            X_CTD_PackDecimal(output + out + 2, 4, static_cast<uint32_t>(run));
            out += 6;
            i += run;
            continue;
        }
        // A literal byte joins the open S item, or opens a new one, after a P item or at the
        // start.
        if (openItem == static_cast<size_t>(-1)) {
            if (out + 5 > outputSize)
                return static_cast<size_t>(-1);
            openItem = out;
            output[out] = 'S';
            out += 5;
        }
        if (out + 1 > outputSize)
            return static_cast<size_t>(-1);
        output[out++] = body[i++];
        ++openCount;
    }
    closeItem();
    // Every failure returns -1 rather than writing past outputSize.
    if (out + 1 > outputSize)
        return static_cast<size_t>(-1);
    output[out++] = 'E';
    return out;
}

size_t X_CTD_ExpandRecord(const X_CTD_EXPORT_FILE& handle, const unsigned char* stored, size_t length,
                          unsigned char* output, size_t outputSize)
{
    const size_t bad = static_cast<size_t>(-1);
    if (!handle.compressed) {
        if (length > outputSize)
            return bad;
        std::memcpy(output, stored, length);
        return length;
    }
    size_t in = 0, out = 0;
    while (in < length) {
        unsigned char item = stored[in];
        if (item == 'S') {
            if (in + 5 > length)
                return bad;
            if (!packedDigits(stored + in + 1, 4))
                return bad;
            uint32_t count = X_CTD_UnpackDecimal(stored + in + 1, 4);
            in += 5;
            // The count is checked against both the input left and the output left before copying.
            if (count > length - in || count > outputSize - out)
                return bad;
            std::memcpy(output + out, stored + in, count);
            in += count;
            out += count;
        } else if (item == 'P') {
            if (in + 6 > length)
                return bad;
            if (!packedDigits(stored + in + 2, 4))
                return bad;
            uint32_t count = X_CTD_UnpackDecimal(stored + in + 2, 4);
            if (count > outputSize - out)
                return bad;
            std::memset(output + out, stored[in + 1], count);
            out += count;
            in += 6;
        } else {
            // Stopping here means any bytes after the end marker are ignored.
            break;  // 'E' or any other byte ends the body
        }
    }
    return out;
}

namespace {

// A record the file cannot hold as it stands: a code of more than four
// digits, more fields than the record area has, or a field longer than a
// field slot. Writing it would store another record than the caller's.
bool recordFits(const X_CTD_EXPORT_FILE& h)
{
    // A code of at most 9999 fits the two packed bytes of the code.
    if (h.recordCode > kMaxRecordCode || h.fieldCount > X_CTD_EXPORT_FIELDS)
        return false;
    for (size_t i = 0; i < h.fieldCount; ++i)
        if (h.fields[i].length > X_CTD_EXPORT_FIELD_LEN)
            return false;
    return true;
}

}  // namespace

// Builds the body as a 2-byte code followed by each field as a 4-byte length and its data,
// compresses it after a 4-byte prefix holding the stored length, and writes it. It returns 0 when
// written, 2 with no stream or on an I/O error, and 3 when the record cannot be held or is written
// short.
int32_t X_CTD_WriteExportRecord(X_CTD_EXPORT_FILE& h)
{
    if (!h.stream)
        return 2;
    if (!recordFits(h))
        return 3;
    std::vector<unsigned char>& work = h.work;
    size_t pos = 0;
    X_CTD_PackDecimal(work.data(), 2, h.recordCode);
    pos = 2;
    for (size_t i = 0; i < h.fieldCount; ++i) {
        const uint32_t n = h.fields[i].length;
        X_CTD_PackDecimal(work.data() + pos, 4, n);
        pos += 4;
        std::memcpy(work.data() + pos, h.fields[i].data, n);
        pos += n;
    }
    size_t stored = X_CTD_CompressRecord(h, work.data(), pos, h.stored.data() + 4, h.stored.size() - 4);
    if (stored == static_cast<size_t>(-1))
        return 3;
    X_CTD_PackDecimal(h.stored.data(), 4, static_cast<uint32_t>(stored));
    size_t written = std::fwrite(h.stored.data(), 1, stored + 4, h.stream);
    if (std::ferror(h.stream))
        return 2;
    return written == stored + 4 ? 0 : 3;
}

// Reads one length-prefixed record into recordCode and fields. It returns 0 for a record, 1 at a
// clean end of file before a record, 2 on an I/O error and 3 for a short or malformed record. The
// end record comes back as code 999 like any other record.
int32_t X_CTD_ReadExportRecord(X_CTD_EXPORT_FILE& h)
{
    if (!h.stream)
        return 2;
    auto readExactly = [&](unsigned char* into, size_t n) -> int32_t {
        size_t got = std::fread(into, 1, n, h.stream);
        if (got == n)
            return 0;
        if (std::ferror(h.stream))
            return 2;
        // Only a read that gets nothing at end of file counts as the clean end; a partial read is
        // 3.
        if (got == 0 && std::feof(h.stream))
            return 1;
        return 3;
    };
    unsigned char lengthBytes[4];
    int32_t rc = readExactly(lengthBytes, 4);
    if (rc)
        return rc;
    if (!packedDigits(lengthBytes, 4))
        return 3;
    uint32_t length = X_CTD_UnpackDecimal(lengthBytes, 4);
    if (length > h.stored.size())
        return 3;
    rc = readExactly(h.stored.data(), length);
    if (rc)
        return rc == 1 ? 3 : rc;
    size_t body = X_CTD_ExpandRecord(h, h.stored.data(), length, h.work.data(), h.work.size());
    // The body must hold at least the two packed-digit bytes of the record code.
    if (body == static_cast<size_t>(-1) || body < 2 || !packedDigits(h.work.data(), 2))
        return 3;
    h.recordCode = static_cast<uint16_t>(X_CTD_UnpackDecimal(h.work.data(), 2));
    h.fieldCount = 0;
    size_t pos = 2;
    while (pos < body) {
        // A record that does not fit the current-record area is refused.
        if (h.fieldCount >= X_CTD_EXPORT_FIELDS || pos + 4 > body || !packedDigits(h.work.data() + pos, 4))
            return 3;
        uint32_t n = X_CTD_UnpackDecimal(h.work.data() + pos, 4);
        pos += 4;
        if (n > X_CTD_EXPORT_FIELD_LEN || n > body - pos)
            return 3;
        X_CTD_EXPORT_FIELD& field = h.fields[h.fieldCount++];
        field.length = n;
        std::memcpy(field.data, h.work.data() + pos, n);
        pos += n;
    }
    return 0;
}

int32_t X_CTD_CloseExportFile(X_CTD_EXPORT_FILE_PTR& handle)
{
    // An empty handle returns 1 with nothing to do.
    if (!handle)
        return 1;
    int32_t result = 1;
    X_CTD_EXPORT_FILE& h = *handle;
    if (h.stream) {
        // Only a file opened for writing gets the end record before closing.
        if (h.mode != 1) {
            h.recordCode = kEndRecord;
            h.fieldCount = 0;
            if (X_CTD_WriteExportRecord(h) != 0)
                result = 0;
        }
        if (std::fclose(h.stream) != 0)
            result = 0;
        h.stream = nullptr;
    }
    // The handle is released whether or not closing succeeded.
    handle.reset();
    return result;
}
