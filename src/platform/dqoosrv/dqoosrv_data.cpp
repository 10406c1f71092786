// Object server: the data of an object, one record per row in sequence
// order: kind 9, the version data, from the repository table QV_OVR; kind
// 10, the resources of a component, from QV_ORS (the data held as
// hexadecimal text); kind 11, the member texts of a component, from QV_OTR.

#include "platform/dqoo/dqoo_repository.h"
#include "platform/dqoosrv/dqoosrv.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kTexts = 7;
constexpr size_t kTextWidth = 1024;

}  // namespace

namespace {

// Runs the statement of a kind over the request's object (its partition and
// name bound in that order) and hands each row to the callback: readRow
// fetches one row from the cursor and, with a record, passes it to hand;
// it answers the fetch's result, or SSQL_RC_ERROR for a row that makes no
// record.  Ends at the last row or when the callback answers 0.
template <typename ReadRow>
long handRecords(OSRV_DATA_REQUEST* pRequest, OSRV_DATA_CALLBACK pfnCallback, const char* pszStatement,
                 const char* pszLocation, ReadRow&& readRow)
{
    SSQL_AREA area;
    if (SSQL_DeclareExt(&area, pszStatement, dqoo::trimmedName(pRequest->pszPartition).c_str(),
                        dqoo::trimmedName(pRequest->pszObjectName).c_str()) != SSQL_RC_OK)
        return OSRV_ERR_REPOSITORY;
    dqoo::Cursor cursor(area, pszLocation);
    if (!cursor.ok())
        return OSRV_ERR_REPOSITORY;
    long record = 0;
    bool more = true;
    auto hand = [&](void* pvRecord) { more = pfnCallback(pRequest, ++record, pvRecord) != 0; };
    while (more) {
        const unsigned short rc = readRow(cursor, hand);
        if (rc == SSQL_RC_END)
            return OSRV_OK;
        if (rc != SSQL_RC_OK)
            return OSRV_ERR_REPOSITORY;
    }
    return OSRV_OK;
}

long versionData(OSRV_DATA_REQUEST* pRequest, OSRV_DATA_CALLBACK pfnCallback)
{
    auto readRow = [](dqoo::Cursor& cursor, auto& hand) -> unsigned short {
        std::array<dqoo::WholeText<kTextWidth>, kTexts> columns;
        const unsigned short rc =
            cursor.next(columns[0].column(), columns[1].column(), columns[2].column(), columns[3].column(),
                        columns[4].column(), columns[5].column(), columns[6].column());
        if (rc != SSQL_RC_OK)
            return rc;
        // a text longer than the version data holds is refused, not cut
        for (const auto& column : columns)
            if (!column.fits())
                return SSQL_RC_ERROR;
        // Writable copies: the receiver rewrites the version texts in place.
        // A column without text is handed over as NULL.
        std::array<std::vector<char>, kTexts> texts;
        std::array<char*, kTexts> pointers{};
        for (size_t i = 0; i < kTexts; ++i) {
            if (columns[i].length == 0)
                continue;
            texts[i].assign(columns[i].text, columns[i].text + columns[i].length);
            texts[i].push_back('\0');
            pointers[i] = texts[i].data();
        }
        OSRV_VERSION_DATA data{pointers[0], pointers[1], pointers[2], pointers[3],
                               pointers[4], pointers[5], pointers[6]};
        hand(&data);
        return rc;
    };
    return handRecords(pRequest, pfnCallback,
                       "SELECT XVRCOM, XVRCPY, XVRTMK, XVRPRD, XVRCMT, XVRPVR, XVRFVR FROM QV_DTA.QV_OVR "
                       "WHERE XVRP_I = '%s' AND XVROBJ = '%s' ORDER BY XVRSEQ",
                       "OSRV/QV_OVR/1", readRow);
}

// The bytes of a hexadecimal text; false when it is not one.
bool fromHex(const std::string& hex, std::vector<unsigned char>& bytes)
{
    if (hex.size() % 2 != 0)
        return false;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return true;
}

// A resource's data is read in pieces of its hexadecimal digits, each well
// within a varying text: the data whole, however large (a bitmap is often
// larger than one text holds).
constexpr long kHexPiece = 32000;

// The digits of the resource of the sequence number, in pieces; false when
// a piece cannot be read or the digits are not all there.
bool resourceHex(const OSRV_DATA_REQUEST* pRequest, int32_t sequence, long digits, std::string& hex)
{
    hex.clear();
    const std::string partition = dqoo::trimmedName(pRequest->pszPartition),
                      object = dqoo::trimmedName(pRequest->pszObjectName);
    auto piece = std::make_unique<dqoo::VaryingText<kHexPiece>>();
    for (long at = 1; at <= digits; at += kHexPiece) {
        SSQL_AREA area;
        if (SSQL_DeclareExt(&area,
                            "SELECT substr(XRSHEX, %ld, %ld) FROM QV_DTA.QV_ORS "
                            "WHERE XRSP_I = '%s' AND XRSCMP = '%s' AND XRSSEQ = %ld",
                            at, kHexPiece, partition.c_str(), object.c_str(), static_cast<long>(sequence)) != SSQL_RC_OK)
            return false;
        dqoo::Cursor cursor(area, "OSRV/QV_ORS/2");
        if (!cursor.ok() || cursor.next(piece->column()) != SSQL_RC_OK)
            return false;
        hex.append(piece->text, piece->length);
    }
    return static_cast<long>(hex.size()) == digits;
}

long resourceData(OSRV_DATA_REQUEST* pRequest, OSRV_DATA_CALLBACK pfnCallback)
{
    // the rows first (their texts whole: a longer one refuses the fetch,
    // naming its column), then each row's data
    struct Row {
        int32_t type = 0, identifier = 0, sequence = 0, digits = 0;
        std::string kind, extension, keyword;
    };
    std::vector<Row> rows;
    auto readRow = [&rows](dqoo::Cursor& cursor, auto&) -> unsigned short {
        Row row;
        auto kind = std::make_unique<dqoo::WholeText<kTextWidth>>(),
             extension = std::make_unique<dqoo::WholeText<kTextWidth>>(),
             keyword = std::make_unique<dqoo::WholeText<kTextWidth>>();
        const unsigned short rc =
            cursor.next(SSQL_I32(&row.type), SSQL_I32(&row.identifier), kind->column(), extension->column(),
                        keyword->column(), SSQL_I32(&row.sequence), SSQL_I32(&row.digits));
        if (rc != SSQL_RC_OK)
            return rc;
        if (!kind->fits() || !extension->fits() || !keyword->fits())
            return static_cast<unsigned short>(SSQL_RC_ERROR);
        row.kind = kind->str();
        row.extension = extension->str();
        row.keyword = keyword->str();
        rows.push_back(std::move(row));
        return rc;
    };
    if (const long rc = handRecords(pRequest, [](void*, long, void*) -> long { return 1; },
                                    "SELECT XRSTYP, XRSID, XRSKND, XRSEXT, XRSKEY, XRSSEQ, length(XRSHEX) "
                                    "FROM QV_DTA.QV_ORS WHERE XRSP_I = '%s' AND XRSCMP = '%s' ORDER BY XRSSEQ",
                                    "OSRV/QV_ORS/1", readRow);
        rc != OSRV_OK)
        return rc;
    long record = 0;
    for (const Row& row : rows) {
        std::string hex;
        std::vector<unsigned char> bytes;
        if (row.identifier < 0 || row.identifier > 65535 || row.digits < 0 ||
            !resourceHex(pRequest, row.sequence, row.digits, hex) || !fromHex(hex, bytes))
            return OSRV_ERR_REPOSITORY;
        OSRV_RESOURCE_DATA data{row.type,
                                static_cast<unsigned short>(row.identifier),
                                bytes.empty() ? nullptr : bytes.data(),
                                static_cast<long>(bytes.size()),
                                row.kind.c_str(),
                                row.extension.c_str(),
                                row.keyword.c_str()};
        if (pfnCallback(pRequest, ++record, &data) == 0)
            break;
    }
    return OSRV_OK;
}

long memberTextData(OSRV_DATA_REQUEST* pRequest, OSRV_DATA_CALLBACK pfnCallback)
{
    auto readRow = [](dqoo::Cursor& cursor, auto& hand) -> unsigned short {
        int32_t kind = 0;
        // the texts whole: a longer one refuses the fetch, naming its column
        auto texts = std::make_unique<std::array<dqoo::WholeText<kTextWidth>, 4>>();
        auto& [owner, member, cName, csName] = *texts;
        const unsigned short rc =
            cursor.next(owner.column(), member.column(), SSQL_I32(&kind), cName.column(), csName.column());
        if (rc != SSQL_RC_OK)
            return rc;
        if (!owner.fits() || !member.fits() || !cName.fits() || !csName.fits())
            return static_cast<unsigned short>(SSQL_RC_ERROR);
        const std::string o = owner.str(), m = member.str(), c = cName.str(), cs = csName.str();
        OSRV_MEMBER_TEXT_DATA data{o.c_str(), m.c_str(), kind, c.c_str(), cs.c_str()};
        hand(&data);
        return rc;
    };
    return handRecords(pRequest, pfnCallback,
                       "SELECT XTROWN, XTRMBR, XTRKND, XTRCNM, XTRSNM FROM QV_DTA.QV_OTR "
                       "WHERE XTRP_I = '%s' AND XTRCMP = '%s' ORDER BY XTRSEQ",
                       "OSRV/QV_OTR/1", readRow);
}

}  // namespace

extern "C" long OSRV_GetData(void*, OSRV_DATA_REQUEST* pRequest, long lKind, void*, void*, void*,
                             OSRV_DATA_CALLBACK pfnCallback)
{
    if (pRequest == nullptr || pRequest->pszObjectName == nullptr || pfnCallback == nullptr)
        return OSRV_ERR_ARGUMENT;
    switch (lKind) {
    case OSRV_DATA_VERSION: return versionData(pRequest, pfnCallback);
    case OSRV_DATA_RESOURCES: return resourceData(pRequest, pfnCallback);
    case OSRV_DATA_MEMBER_TEXTS: return memberTextData(pRequest, pfnCallback);
    default: return OSRV_ERR_KIND;
    }
}
