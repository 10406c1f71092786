// Field code: operands described by class, type names, value statements,
// special values, the operand loader, field moves, list limits and the
// names that keep exact decimal arithmetic.
#include "generator/core/gen_fixture.h"

#include "generator/core/model/field_helpers.h"
#include "generator/core/model/field_types.h"
#include "generator/core/model/field_values.h"
#include "generator/core/model/used_fields.h"
#include "generator/core/output/services.h"
#include "generator/core/output/static_lists.h"
#include "generator/core/points/command_loop.h"
#include "params/parsed_command.h"
#include "platform/dqos/dqos.h"

namespace gencore_test {
namespace {

// Fixture with two ways to get a GEN_FIELD_INFO: looked up from the used-field table after setUp,
// or built by hand with no record behind it.
class FieldCode : public GenFixture {
protected:
    // Asks P3109_sGetUsedField with GEN_SLOT_LOOKUP and fails the calling test on a nonzero
    // return, with the name in the message. The default-constructed info is still returned, so
    // later expectations report mismatches instead of stopping.
    GEN_FIELD_INFO field(const std::string& name)
    {
        GEN_FIELD_INFO info;
        EXPECT_EQ(P3109_sGetUsedField(name, GEN_SLOT_LOOKUP, info), 0) << name;
        return info;
    }

    /* A described field without a record behind it. */
    static GEN_FIELD_INFO described(const std::string& id, char type, int32_t length, int16_t decimals,
                                    uint16_t bytes = 0)
    {
        // Only the members the writers in these tests read are filled, named as looked-up fields
        // are: id CUSTNO gives V_FIELD_CUSTNO and fCUSTNO.
        GEN_FIELD_INFO f;
        // acKind is two fixed characters with no terminator, so exactly 2 bytes are copied.
        std::memcpy(f.acKind, "FL", 2);
        f.fieldName = P3109_Padded(id, 10);
        f.vectorName = "V_FIELD_" + id;
        f.localName = "f" + id;
        // Current and declared type start out equal; tests that retype a field change cType alone.
        f.cType = f.cDeclaredType = type;
        f.lLength = length;
        f.sDecimals = decimals;
        // bytes defaults to 0, so a field built without it has no storage length.
        f.usByteLength = bytes;
        return f;
    }
};

// Every used-field class (FL field, SV special value, NL numeric literal, AL alpha literal, UP
// parameter) gets its own vector-name and local-name scheme. The expectations read them back after
// setUp.
TEST_F(FieldCode, OperandsAreDescribedByTheirClass)
{
    // With '.' as the decimal point, "12.5" is read with a fraction and is no integer literal, as
    // checked below.
    ctx.cDecimalPoint = '.';
    // The fifth argument's text comes back below as control letter P, control number 05 and lSutc
    // set.
    defineField("CUSTNO", 'P', 7, 0, "PB05SUTC");
    defineField("SHORTCH", 'H', 20, 0);
    defineField("LONGCH", 'H', 100, 0);
    defineField("NATCH", 'H', 20, 0, "SUNS");
    defineField("BYTES", '2', 10, 0);
    // BIGDEC alone gets a sixth argument, and it is the field expected to be nullable.
    defineField("BIGDEC", 'P', 31, 2, "", "ASQN");
    useField("#CUSTNO", "FL", "CUSTNO");
    for (const char* f : {"SHORTCH", "LONGCH", "NATCH", "BYTES", "BIGDEC"})
        useField(std::string("#") + f, "FL", f);
    useField("*DATE", "SV", "");
    // The {21, "D"} entry shows up as *TIME's refresh class 'D'; *DATE, without one, gets 'S'.
    useField("*TIME", "SV", "", 'Y', {{21, "D"}});
    // The {25, "nnn"} entry gives the sequence number that ends the literal's generated names,
    // e.g. 001 gives V_NUMERIC_LITERAL_001 and 005 gives V_ALPHA_LITERAL_005.
    useField("123456789", "NL", "", 'Y', {{25, "001"}});
    useField("1234567890", "NL", "", 'Y', {{25, "002"}});
    useField("12.5", "NL", "", 'Y', {{25, "003"}});
    // This literal alone carries a name, LIT5, which P3109_AddReferencedName targets later.
    useField("12345", "NL", "LIT5", 'Y', {{25, "004"}});
    useField("'ABC'", "AL", "", 'Y', {{25, "005"}});
    useField("#PARM1", "UP", "");
    // setUp comes after every definition, so the table field() searches holds all of them.
    setUp();

    GEN_FIELD_INFO f = field("#CUSTNO");
    EXPECT_EQ(f.vectorName, "V_FIELD_CUSTNO");
    EXPECT_EQ(f.localName, "fCUSTNO");
    EXPECT_EQ(f.operandName, P3109_Padded("p#CUSTNO", 20));
    EXPECT_EQ(f.cType, 'P');
    // Seven digits and a sign in half-bytes: (7 + 1) / 2 = 4 bytes.
    EXPECT_EQ(f.usByteLength, 4);
    EXPECT_EQ(f.cControl, 'P');
    EXPECT_EQ(std::string(f.acControlNumber, 2), "05");
    EXPECT_EQ(f.lSutc, 1);
    EXPECT_EQ(f.lDutc, 0);

    /* character fields of up to 32 characters are short ones, unless national */
    EXPECT_EQ(field("#SHORTCH").cType, 'U');
    // SHORTCH (20 characters) takes 32 bytes as type U, and LONGCH (100) takes 16 as type H. The
    // byte length does not follow the character length; the national NATCH keeps its 20.
    EXPECT_EQ(field("#SHORTCH").usByteLength, 32);
    EXPECT_EQ(field("#LONGCH").cType, 'H');
    EXPECT_EQ(field("#LONGCH").usByteLength, 16);
    EXPECT_EQ(field("#NATCH").cType, 'H');
    EXPECT_EQ(field("#NATCH").usByteLength, 20);
    // Type letter '2' is carried as byte type 'B'.
    EXPECT_EQ(field("#BYTES").cType, 'B');
    // The 31-digit BIGDEC is stored in 27 bytes, the same figure P3109_GetFieldStorageSize gives
    // for 31 packed digits.
    EXPECT_EQ(field("#BIGDEC").usByteLength, 27);
    EXPECT_TRUE(field("#BIGDEC").fNullable());

    f = field("*DATE");
    EXPECT_EQ(f.vectorName, "V_SV_DATE");
    EXPECT_EQ(f.localName, "vDATE");
    // Special values take V_SV_ and the v prefix, with the '*' dropped.
    EXPECT_EQ(f.cRefresh, 'S');
    EXPECT_EQ(field("*TIME").cRefresh, 'D');

    f = field("123456789");
    EXPECT_EQ(f.vectorName, "V_NUMERIC_LITERAL_001");
    EXPECT_EQ(f.localName, "NUMERIC_LITERAL_001");
    EXPECT_EQ(f.operandName, P3109_Padded("nNUMERIC_LITERAL_001", 20));
    // 123456789 is an integer literal held as a 4-byte long, with its value kept in lIntegerValue
    // for direct use.
    EXPECT_EQ(f.cIntegerLiteral, 'Y');
    EXPECT_EQ(f.lIntegerValue, 123456789);
    EXPECT_EQ(f.cType, 'L');
    EXPECT_EQ(f.usByteLength, 4);
    // The ten-digit 1234567890 is no integer literal and becomes type 'D' instead of 'L'.
    EXPECT_EQ(field("1234567890").cIntegerLiteral, 'N');
    EXPECT_EQ(field("1234567890").cType, 'D');
    EXPECT_EQ(field("12.5").cIntegerLiteral, 'N');

    /* a five-digit literal is computed as a long unless its name keeps exact arithmetic */
    EXPECT_EQ(field("12345").cType, 'L');
    // The second argument is the name's length, 4 for "LIT5". Once LIT5 is registered, the same
    // literal comes back as zoned 'S' of 5 bytes, so the type is worked out at each lookup and not
    // fixed at setUp.
    P3109_AddReferencedName("LIT5", 4);
    EXPECT_EQ(field("12345").cType, 'S');
    EXPECT_EQ(field("12345").usByteLength, 5);

    f = field("'ABC'");
    EXPECT_EQ(f.vectorName, "V_ALPHA_LITERAL_005");
    EXPECT_EQ(f.localName, "ALPHA_LITERAL_005");
    // The quotes are not counted: 'ABC' has length 3.
    EXPECT_EQ(f.cType, 'A');
    EXPECT_EQ(f.lLength, 3);

    f = field("#PARM1");
    // User parameters take V_UP_ and the p prefix, with the '#' dropped.
    EXPECT_EQ(f.vectorName, "V_UP_PARM1");
    EXPECT_EQ(f.localName, "pPARM1");
}

// Names are chosen by type letter and length. A combination with no entry gives placeholder names
// or an empty declaration, not an error.
TEST_F(FieldCode, TypeNames)
{
    setUp();
    // 'I' with length 3 matches no integer size: unknown kind, unknown value member and no
    // declaration.
    GEN_FIELD_INFO odd = described("ODD", 'I', 3, 0);
    EXPECT_STREQ(P3109_pszFieldKindName(odd), "X_FLD_UNKNOWN");
    EXPECT_STREQ(P3109_pszValueMemberName(odd), "lValueNameUnknown");
    EXPECT_EQ(P3109_MakeFieldDeclaration(odd, false), "");

    // At 9 digits the packed field has no kind name and type name "0"; the same field at 31 digits
    // becomes X_FLD_PACKED with LL2FIELD, so the length picks the packed kind.
    GEN_FIELD_INFO packed = described("AMT", 'P', 9, 2);
    EXPECT_STREQ(P3109_pszFieldKindName(packed), "X_FLD_UNKNOWN");
    EXPECT_EQ(P3109_pszFieldTypeName(&packed), "0");
    packed.lLength = 31;
    EXPECT_STREQ(P3109_pszFieldKindName(packed), "X_FLD_PACKED");
    EXPECT_EQ(P3109_pszFieldTypeName(&packed), "LL2FIELD");

    GEN_FIELD_INFO count = described("CNT", 'I', 4, 0);
    // Extended size adds LL2NULLABLE and unsigned adds LL2UNSINT, joined to LL2FIELD with " | ".
    count.alFlags[GEN_FLAG_EXTENDED_SIZE] = 1;
    count.alFlags[GEN_FLAG_UNSIGNED] = 1;
    EXPECT_EQ(P3109_pszFieldTypeName(&count), "LL2FIELD | LL2NULLABLE | LL2UNSINT");
    EXPECT_STREQ(P3109_pszFieldKindName(count), "X_FLD_INT32");
    // With true the declared name is cfCNT rather than the local fCNT.
    EXPECT_EQ(P3109_MakeFieldDeclaration(count, true), "X_FLD_INT32 cfCNT");

    // A short-character declaration is an alpha array of the short-char header's size plus the
    // length. 'P' with 31 gives nothing here, even though the kind name for it is X_FLD_PACKED.
    EXPECT_EQ(P3109_MakeDeclarationByType('U', "", "fCODE", 20, false, false),
              "X_DICTIONARY_ALPHA fCODE[ sizeof( X_FLD_SHORT_CHAR ) + 20 ]");
    EXPECT_EQ(P3109_MakeDeclarationByType('F', "", "fRATE", 4, false, false), "X_FLD_FLT32 fRATE");
    EXPECT_EQ(P3109_MakeDeclarationByType('P', "", "fAMT", 31, false, false), "");

    // The subtype is simple field with false and component integer with true. Once cResolved is
    // 'E' it is component evaluation even with false.
    EXPECT_STREQ(P3109_pszComponentSubtypeName('F', &count, false), "X_SUBTYPE_SIMPLE_FIELD");
    EXPECT_STREQ(P3109_pszComponentSubtypeName('F', &count, true), "X_SUBTYPE_COMPONENT_INTEGER");
    count.cResolved = 'E';
    EXPECT_STREQ(P3109_pszComponentSubtypeName('F', &count, false), "X_SUBTYPE_COMPONENT_EVALUATION");
    EXPECT_STREQ(P3109_pszComponentTypeName(count, false), "X_TYPE_COMPONENT");
}

// writtenBy captures the text a writer emits, so each expectation is the exact generated
// statement.
TEST_F(FieldCode, ValueStatements)
{
    setUp();
    GEN_FIELD_INFO literal = described("L", 'L', 1, 0);
    literal.cIntegerLiteral = 'Y';
    // An integer literal is written as a constant with its sign, with no field access: '-' and 5
    // give -5.0.
    literal.cSign = '-';
    literal.lIntegerValue = 5;
    EXPECT_EQ(writtenBy([&] { P3109_WriteGetDouble(literal, "dValue"); }), "dValue = -5.0;\n");

    /* an 8-byte integer is stored as one, not cut to 32 bits */
    GEN_FIELD_INFO big = described("BIG", 'I', 8, 0);
    EXPECT_EQ(writtenBy([&] { P3109_WriteStoreLongInPacked(big, "lValue"); }),
              "((X_FLD_INT64*)( pX_Fld[V_FIELD_BIG].pField ))->iInt64 = ((X_INT64) lValue);\n"
              "X_Vec_Set_Index( pX_Ids, pX_Pro, pX_Fun, pX_Fld, V_FIELD_BIG );\n"
              " \n");

    // CUSTNO (7 digits, 0 decimals, 4 bytes) is read through a decimal(7,0) cast on iSeries and
    // through X_Vec_Get_as_Short elsewhere.
    GEN_FIELD_INFO custno = described("CUSTNO", 'P', 7, 0, 4);
    EXPECT_EQ(writtenBy([&] { P3109_WriteGetShortFromPacked(custno, "sValue"); }),
              "#if defined(X_OPERATING_SYSTEM_ISERIES)\n"
              "{\n"
              "   sValue = ((X_SHORT)( *((decimal(7,0)*)( pX_Fld[V_FIELD_CUSTNO].pField )) ));\n"
              "}\n"
              "#else\n"
              "{\n"
              "   X_Vec_Get_as_Short( pX_Ids, pX_Pro, pX_Fun, pX_Fld, V_FIELD_CUSTNO, &(sValue) );\n"
              "}\n"
              "#endif\n");

    /* a string into the field: its kind letter and no length area */
    EXPECT_EQ(writtenBy([&] { P3109_WriteSetFromString(custno, 'A', "pszText"); }),
              "X_Vec_Set_from_String (pX_Ids, pX_Pro, pX_Fun, pX_Fld,\n"
              "                       V_FIELD_CUSTNO,'A',pX_NULL,pszText);\n");

    /* in C# the value goes through the vector service, whatever the field */
    P3109_State().cTarget = GEN_TARGET_CSHARP;
    // For C# the calls take the X_RUN_DLL. prefix and null replaces pX_NULL.
    EXPECT_EQ(writtenBy([&] { P3109_WriteSetFromString(custno, 'V', "text"); }),
              "X_RUN_DLL.X_Vec_Set_from_String (pX_Ids, pX_Pro, pX_Fun, pX_Fld,\n"
              "                       V_FIELD_CUSTNO,'V',null,text);\n");
    // C# gets no platform #if, fetches through X_Vec_Get_as_Long even for a short, and passes the
    // target by ref.
    EXPECT_EQ(writtenBy([&] { P3109_WriteGetShortFromPacked(custno, "sValue"); }),
              "X_RUN_DLL.X_Vec_Get_as_Long( pX_Ids, pX_Pro, pX_Fun, pX_Fld, V_FIELD_CUSTNO, ref sValue );\n");
    // In C# the 8-byte field is set through X_Vec_Set_from_Long with an (int) cast, unlike the
    // direct X_INT64 store written for C.
    EXPECT_EQ(writtenBy([&] { P3109_WriteStoreLongInPacked(big, "lValue"); }),
              "X_RUN_DLL.X_Vec_Set_from_Long( pX_Ids, pX_Pro, pX_Fun, pX_Fld, V_FIELD_BIG, ((int) lValue) );\n");
    // The target goes back to C so the zoned case below is written as C.
    P3109_State().cTarget = GEN_TARGET_C;

    // QTY is zoned with 1 decimal in 5 bytes. Its long is read through a _CPYNV conversion into
    // decValue and then cast; only that sequence is searched for, not the whole text.
    GEN_FIELD_INFO zoned = described("QTY", 'S', 5, 1, 5);
    const std::string signedGet = writtenBy([&] { P3109_WriteGetLongFromPacked(zoned, "lValue"); });
    EXPECT_NE(signedGet.find("   _CPYNV( 0x03050100, ((X_CHAR*)( &decValue )), 0x02050100, ((X_CHAR*)( "
                             "pX_Fld[V_FIELD_QTY].pField )) );\n   lValue = ((X_LONG) decValue);\n"),
              std::string::npos)
        << signedGet;
}

// Blank/zero, HIVAL, LOVAL and all-same writers pick their statements by type letter and by
// whether the field is an indexed array element.
TEST_F(FieldCode, SpecialValuesByType)
{
    setUp();
    GEN_FIELD_INFO name = described("CUSTNAM", 'A', 30, 0, 30);
    // An alpha field is cleared with X_CLEAR_ALPHA over its byte length, its index value reset to
    // 0, then refreshed.
    EXPECT_EQ(writtenBy([&] { P3109_WriteSetToBlankOrZero(name); }),
              "{\n"
              "   X_PDICTIONARY_FIELD pField;\n"
              "   pField = pX_Fld[V_FIELD_CUSTNAM].pField;\n"
              "   memset(pField,X_CLEAR_ALPHA,pX_Fld[V_FIELD_CUSTNAM].sByteLen);\n"
              "   pX_Fld[V_FIELD_CUSTNAM].sIndexVOV = 0;\n"
              "   X_Refresh_Component_Value(pX_Ids,pX_Pro,pX_Fun,(pX_Fld + V_FIELD_CUSTNAM));\n"
              "}\n");
    /* an array element's entry names its index field: blanked, it keeps it */
    GEN_FIELD_INFO element = described("ARR#IDX", 'A', 10, 0, 10);
    // described() copies the id as it is, so the vector name is set by hand, with 'h' where the id
    // has '#'.
    element.vectorName = "V_FIELD_ARRhIDX";
    element.array.cKind = 'A';
    element.cArrayElement = 'Y';
    element.fIndexed = true;
    // As an indexed element the pointer comes from X_GET_INDEX and no sIndexVOV line is written.
    EXPECT_EQ(writtenBy([&] { P3109_WriteSetToBlankOrZero(element); }),
              "{\n"
              "   X_PDICTIONARY_FIELD pField;\n"
              "   pField = X_GET_INDEX(pX_Ids,pX_Pro,pX_Fun,pX_Fld,V_FIELD_ARRhIDX);\n"
              "   memset(pField,X_CLEAR_ALPHA,pX_Fld[V_FIELD_ARRhIDX].sByteLen);\n"
              "   X_Refresh_Component_Value(pX_Ids,pX_Pro,pX_Fun,(pX_Fld + V_FIELD_ARRhIDX));\n"
              "}\n");
    // Retyped as packed 7,2, the element still gets no sIndexVOV from HIVAL.
    element.cType = 'P';
    element.lLength = 7;
    element.sDecimals = 2;
    EXPECT_EQ(writtenBy([&] { P3109_WriteSetToHival(element); }).find("sIndexVOV"), std::string::npos);
    // A long is zeroed by a cast store of 0, not by memset.
    EXPECT_NE(writtenBy([&] {
                  P3109_WriteSetToBlankOrZero(described("N", 'L', 9, 0, 4));
              }).find("   *((X_PLONG)pField) = (X_LONG)0;\n"),
              std::string::npos);

    /* a one-byte packed field gets only its terminator; C# sets it through the run time */
    GEN_FIELD_INFO tiny = described("T", 'P', 1, 0, 1);
    // One byte leaves no digits to clear: only byte sByteLen - 1, here byte 0, gets the
    // terminator.
    std::string text = writtenBy([&] { P3109_WriteSetToBlankOrZero(tiny); });
    EXPECT_EQ(text.find("X_CLEAR_PACK"), std::string::npos);
    EXPECT_NE(text.find("\n   pField[pX_Fld[V_FIELD_T].sByteLen - 1] = X_PACK_TERMINATOR;\n"), std::string::npos);
    // The target is set back to C right after writing, before the check.
    P3109_State().cTarget = GEN_TARGET_CSHARP;
    text = writtenBy([&] { P3109_WriteSetToBlankOrZero(tiny); });
    P3109_State().cTarget = GEN_TARGET_C;
    EXPECT_NE(text.find("\n   X_DEFS.X_SETBYTE( pField, pX_Fld[V_FIELD_T].sByteLen - 1, X_DEFS.X_PACK_TERMINATOR );\n"),
              std::string::npos)
        << text;

    /* the value is stored at the field's decimals, set just before */
    EXPECT_EQ(writtenBy([&] { P3109_WriteSetToHival(described("R", 'P', 5, 5, 3)); }),
              "pX_Ids->chXVecAssignOption = ((X_CHAR) 5);\n"
              "X_Vec_Set_from_Double (pX_Ids, pX_Pro, pX_Fun, pX_Fld,\n"
              "                       V_FIELD_R,(X_DOUBLE)+0.99999);\n"
              "pX_Fld[V_FIELD_R].sIndexVOV = 0;\n");
    // W has 6 whole digits: HIVAL is 999999.0, and from five whole digits on the index value is
    // 9999.
    text = writtenBy([&] { P3109_WriteSetToHival(described("W", 'P', 6, 0, 4)); });
    EXPECT_NE(text.find("(X_DOUBLE)+999999.0);\npX_Fld[V_FIELD_W].sIndexVOV = 9999;\n"), std::string::npos) << text;
    // Q has 3 digits with 1 decimal, so 2 whole digits: LOVAL -99.9, index -99.
    text = writtenBy([&] { P3109_WriteSetToLoval(described("Q", 'S', 3, 1, 3)); });
    EXPECT_NE(text.find("(X_DOUBLE)-99.9);\npX_Fld[V_FIELD_Q].sIndexVOV = -99;\n"), std::string::npos) << text;
    // For alpha, HIVAL fills every byte with HIVAL.
    EXPECT_NE(writtenBy([&] { P3109_WriteSetToHival(name); }).find("   memset(pField,HIVAL,"), std::string::npos);

    /* a quote as the repeated character stays a valid character literal */
    EXPECT_NE(writtenBy([&] {
                  P3109_WriteSetToAllSame(name, '\'');
              }).find("   memset(pField,'\\'',pX_Fld[V_FIELD_CUSTNAM].sByteLen);\n"),
              std::string::npos);

    // For a 31-digit packed field of 16 bytes there is no HIVAL statement: the writer ends the
    // generation with an internal error naming the field, which expectFatal captures.
    const std::string fatal = expectFatal([&] { P3109_WriteSetToHival(described("HUGE", 'P', 31, 0, 16)); });
    EXPECT_NE(fatal.find("Internal error: G_Set_to_HIVAL() unexpected use of ZOPHX Field HUGE"), std::string::npos)
        << fatal;
}

// Literal text goes into tables auchUZOPH_LITERAL_Text_n, numbered in the order the literals are
// written: 1, then 2.
TEST_F(FieldCode, AlphaLiteralsAreClearedAndCopiedWithinTheField)
{
    setUp();
    CGEN_SetTextLiteralLanguage("", "ENG");
    GEN_FIELD_INFO code = described("CODE", 'A', 10, 0, 10);
    // A 3-byte literal into 10 bytes: the field is cleared first so its last 7 bytes come out
    // blank.
    EXPECT_EQ(writtenBy([&] { P3109_WriteSetToAlphaLiteral(code, "ABC", 3); }),
              "{\n"
              "   X_PDICTIONARY_FIELD pField;\n"
              "   pField = pX_Fld[V_FIELD_CODE].pField;\n"
              "   memset( pField, X_CLEAR_ALPHA, pX_Fld[V_FIELD_CODE].sByteLen );\n"
              "   memcpy( pField, &(auchUZOPH_LITERAL_Text_1[0]), 3 );\n"
              "   X_Refresh_Component_Value(pX_Ids,pX_Pro,pX_Fun,(pX_Fld + V_FIELD_CODE));\n"
              "}\n");
    // Twelve bytes are cut to the field's 10. Every byte is overwritten, so no clear is written.
    const std::string longer = writtenBy([&] { P3109_WriteSetToAlphaLiteral(code, "ABCDEFGHIJKL", 12); });
    EXPECT_EQ(longer.find("X_CLEAR_ALPHA"), std::string::npos);
    EXPECT_NE(longer.find("   memcpy( pField, &(auchUZOPH_LITERAL_Text_2[0]), 10 );\n"), std::string::npos);
    /* two double-byte characters of Shift-JIS: 4 bytes, 6 with the shift
       characters; into 6 characters the 4 bytes are copied, so the 2 after
       them are blanked first (they kept the field's old tail) */
    SSNLS_SetCodePage(932);
    GEN_FIELD_INFO six = described("SIX", 'A', 6, 0, 6);
    const std::string kanji = writtenBy([&] { P3109_WriteSetToAlphaLiteral(six, "\x82\xA0\x82\xA2", 4); });
    // The code page is set back to 1252 right after writing, before the checks.
    SSNLS_SetCodePage(1252);
    EXPECT_NE(kanji.find("   memset( pField, X_CLEAR_ALPHA, pX_Fld[V_FIELD_SIX].sByteLen );\n"), std::string::npos)
        << kanji;
    EXPECT_NE(kanji.find("X_RESOLVE_VARCHAR_LENGTH( 4, 6 )"), std::string::npos) << kanji;
}

// The loader writes only for the refresh classes the caller asks for. *DATE gets a SysVar load
// under STATIC and nothing under DYNAMIC.
TEST_F(FieldCode, OperandLoaderFollowsTheRefreshClass)
{
    useField("*DATE", "SV", "");
    useField("*ZEROS", "SV", "");
    setUp();
    GEN_FIELD_INFO date = field("*DATE");
    EXPECT_EQ(writtenBy([&] { P3109_WriteSetToSpecialValue(date, GEN_REFRESH_STATIC); }),
              "X_Vec_Set_from_SysVar (pX_Ids,pX_Pro,pX_Fun,pX_Fld,\n"
              "          V_SV_DATE,\"*DATE\");\n");
    EXPECT_EQ(writtenBy([&] { P3109_WriteSetToSpecialValue(date, GEN_REFRESH_DYNAMIC); }), "");
    GEN_FIELD_INFO zeros = field("*ZEROS");
    // *ZEROS, asked with both classes, resets its index value to 0.
    EXPECT_NE(writtenBy([&] {
                  P3109_WriteSetToSpecialValue(zeros, GEN_REFRESH_STATIC | GEN_REFRESH_DYNAMIC);
              }).find("sIndexVOV = 0;"),
              std::string::npos);
}

TEST_F(FieldCode, FieldMoves)
{
    // Command stores are created before setUp because the CHANGE case below puts a record into
    // them.
    ASSERT_EQ(RS_sCreateCommandStores(&ctx), 0);
    setUp();
    GEN_FIELD_INFO a1 = described("A1", 'A', 1, 0, 1), a2 = described("A2", 'A', 1, 0, 1);
    // One-byte alpha fields move by a single byte assignment. The source is refreshed before the
    // move; afterwards the target's index is set and it is refreshed.
    EXPECT_EQ(writtenBy([&] { P3109_WriteFieldMove(a1, a2); }),
              "{\n"
              "   X_PDICTIONARY_FIELD pFieldS;\n"
              "   X_PDICTIONARY_FIELD pFieldT;\n"
              "   X_Refresh_Field_Value(pX_Ids,pX_Pro,pX_Fun,(pX_Fld + V_FIELD_A1));\n"
              "   pFieldS = pX_Fld[V_FIELD_A1].pField;\n"
              "   pFieldT = pX_Fld[V_FIELD_A2].pField;\n"
              "   pFieldT[0] = pFieldS[0];\n"
              "   X_SET_INDEX(pX_Ids,pX_Pro,pX_Fun,pX_Fld,V_FIELD_A2);\n"
              "   X_Refresh_Component_Value(pX_Ids,pX_Pro,pX_Fun,(pX_Fld + V_FIELD_A2));\n"
              "}\n");
    GEN_FIELD_INFO n1 = described("N1", 'A', 30, 0, 30), n2 = described("N2", 'A', 30, 0, 30);
    // Equal 30-byte alpha fields move by one memcpy of 30.
    EXPECT_NE(writtenBy([&] { P3109_WriteFieldMove(n1, n2); }).find("   memcpy(pFieldT,pFieldS,30);\n"),
              std::string::npos);

    GEN_FIELD_INFO credit = described("CREDIT", 'P', 11, 2, 6), custno = described("CUSTNO", 'P', 7, 0, 4);
    const std::string assign = "X_Vec_Assign (pX_Ids,pX_Pro,pX_Fun,\n"
                               "          pX_Fld,V_FIELD_CREDIT,\n"
                               "          pX_Fld,V_FIELD_CUSTNO);\n";
    // Packed fields of different digits and decimals are not byte-copied; X_Vec_Assign is written
    // instead.
    EXPECT_EQ(writtenBy([&] { P3109_WriteFieldMove(credit, custno); }), assign);

    /* a nullable packed field holds its field information before the
       digits: with a plain one of the same size it is no byte copy */
    GEN_FIELD_INFO nullable = described("NULAMT", 'P', 11, 2, 17), plain = described("PLAIN", 'P', 11, 2, 6);
    nullable.alFlags[GEN_FLAG_EXTENDED_SIZE] = 1;
    EXPECT_EQ(writtenBy([&] { P3109_WriteFieldMove(nullable, plain); }),
              "X_Vec_Assign (pX_Ids,pX_Pro,pX_Fun,\n          pX_Fld,V_FIELD_NULAMT,\n          pX_Fld,V_FIELD_PLAIN);\n");
    // A plain field given the nullable one's 17 bytes is still not byte-copied into it.
    GEN_FIELD_INFO samePlain = described("PLAIN", 'P', 11, 2, 17);
    EXPECT_EQ(writtenBy([&] { P3109_WriteFieldMove(samePlain, nullable); }).find("memcpy"), std::string::npos);

    GEN_FIELD_INFO d1 = described("D1", 'E', 10, 0, 20), d2 = described("D2", 'E', 10, 0, 20);
    // Type 'E' fields of equal size use X_Vec_Assign_Identical_Field with FALSE, between refreshes
    // of source and target.
    EXPECT_EQ(writtenBy([&] { P3109_WriteFieldMove(d1, d2); }),
              "X_Refresh_Field_Value(pX_Ids,pX_Pro,pX_Fun,(pX_Fld + V_FIELD_D1));\n"
              "X_Vec_Assign_Identical_Field (pX_Ids,pX_Pro,pX_Fun,\n"
              "          pX_Fld,V_FIELD_D1,\n"
              "          pX_Fld,V_FIELD_D2,\n"
              "          FALSE );\n"
              "X_Refresh_Component_Value(pX_Ids,pX_Pro,pX_Fun,(pX_Fld + V_FIELD_D2));\n");

    /* a CHANGE that asks for rounding rounds its first move that loses
       decimals and truncates every later one */
    FFC_PARSED_COMMAND change;
    // The parsed command is blank-filled first, then given its line, its name and *YES at the
    // place EntryOffset finds for ROUND_UP.
    std::memset(&change, ' ', sizeof change);
    change.sLine = 5;
    change.sSubLine = 0;
    std::memcpy(change.acName, "CHANGE    ", 10);
    std::memcpy(change.acParms + dqov::cmdparm::EntryOffset(change, "ROUND_UP", 0, 0, 4), "*YES", 4);
    ASSERT_EQ(RS_PutCommandRecord(&ctx, &change, sizeof change), 0);
    GEN_COMMAND_RECORD current;
    current.usNumber = 5;
    std::memcpy(current.acName, "CHANGE    ", 10);
    // The current command gets number 5, the stored record's sLine, and the name CHANGE.
    P3109_MakeCurrentCommand(current);
    // CREDIT 11,2 into CUSTNO 7,0 drops decimals.
    EXPECT_EQ(writtenBy([&] { P3109_WriteFieldMove(credit, custno); }),
              "pX_Ids->chXVecAssignOption = X_VEC_ASSIGN_ROUND_UP;\n" + assign);
    // The same move again is a later one and gets TRUNCATE, so the writer keeps a count across
    // calls within the command.
    EXPECT_EQ(writtenBy([&] { P3109_WriteFieldMove(credit, custno); }),
              "pX_Ids->chXVecAssignOption = X_VEC_ASSIGN_TRUNCATE;\n" + assign);
    GEN_FIELD_INFO text = described("TEXT", 'A', 20, 0, 20);
    // A move into an alpha field loses no decimals and sets no assign option.
    EXPECT_EQ(writtenBy([&] { P3109_WriteFieldMove(credit, text); }).find("chXVecAssignOption"), std::string::npos);
}

TEST_F(FieldCode, ListSizeLimits)
{
    setUp();
    // The result is 1 for a fatal size and 0 otherwise. 70000 × 32000 = 2,240,000,000 bytes, past
    // 2147483648, is fatal; 40000 × 32000 = 1,280,000,000, past 1073741824, only warns; 30000 ×
    // 32000 = 960,000,000 passes.
    EXPECT_EQ(P3109_sCheckListEntrySize(true, 70000, 32000), 1);
    EXPECT_EQ(P3109_sCheckListEntrySize(true, 40000, 32000), 0);
    EXPECT_EQ(P3109_sCheckListEntrySize(true, 30000, 32000), 0);
    // With 2147483647 entries the result is 0 and no message is issued.
    EXPECT_EQ(P3109_sCheckListEntrySize(true, 70000, 2147483647), 0);
    // With false even a zero length passes silently; with true it is a fatal internal error.
    EXPECT_EQ(P3109_sCheckListEntrySize(false, 0, 10), 0);
    EXPECT_EQ(P3109_sCheckListEntrySize(true, 0, 10), 1);
    // The fatal results above leave the overflow flag set.
    EXPECT_TRUE(P3109_fListOverflow());
    EXPECT_EQ(issuedMessages(),
              (std::vector<std::string>{
                  "PRC0047 F A list with entries of 70000 bytes and 32000 entries needs more than 2147483648 bytes.",
                  "PRC0047 F A list needs more than 2147483648 bytes of storage.",
                  "PRC0047 W Storage of 1280000000 bytes for entries of 40000 bytes is more than 1073741824 bytes.",
                  "PRC0047 W A list needs more than 1073741824 bytes of storage.",
                  "PRC0047 F Internal error. List entry length is 0",
              }));
}

TEST_F(FieldCode, NamesOfLabelsGroupsAndExactArithmetic)
{
    setUp();
    // The second argument is the name's length, as in P3109_AddReferencedName.
    EXPECT_EQ(P3109_MakeGotoLabel("L10", 3), "goto X_Label_L10;");
    // The '#' is dropped and '-' becomes '_'.
    EXPECT_EQ(P3109_MakeGroupName("#GRP-A", 6), "X_Group_GRP_A");
    // Only registered names count, compared without case. AMOUNT is false before registration;
    // afterwards "amount" and "#AMOUNT" both match.
    EXPECT_FALSE(P3109_MakeUpperName("AMOUNT", 6));
    P3109_AddReferencedName("#Amount", 7);
    P3109_AddReferencedName("AMOUNT", 6);
    EXPECT_TRUE(P3109_MakeUpperName("amount", 6));
    EXPECT_TRUE(P3109_MakeUpperName("#AMOUNT", 7));
    std::string text = "a\tb\x01";
    // A tab and a 0x01 each become one blank; the length is kept.
    P3109_BlankControlChars(text);
    EXPECT_EQ(text, "a b ");
}

/* The highest and lowest values of a number: its nines with the sign, and
** the index value of validity: 0 without whole digits, the sign and one to
** four nines for one to four whole digits, 9999 with the sign from five
** whole digits on. */
TEST_F(FieldCode, ExtremeValuesAndTheirIndexValuesByWholeDigits)
{
    // The text expected for each extreme, and the index value written after it.
    struct Case {
        int32_t length;
        int16_t decimals;
        const char* high;
        const char* highVov;
        const char* low;
        const char* lowVov;
    };
    const Case cases[] = {
        {2, 2, "+0.99", "0", "-0.99", "0"},
        {3, 2, "+9.99", "+9", "-9.99", "-9"},
        {4, 0, "+9999.0", "+9999", "-9999.0", "-9999"},
        {5, 0, "+99999.0", "9999", "-99999.0", "-9999"},
        {9, 2, "+9999999.99", "9999", "-9999999.99", "-9999"},
    };
    for (const Case& c : cases) {
        // Only length and decimals vary. E.g. {9, 2} has 7 whole digits: ±9999999.99 with index
        // ±9999, capped from five whole digits on.
        const GEN_FIELD_INFO f = described("X", 'P', c.length, c.decimals, 4);
        const std::string high = writtenBy([&] { P3109_WriteSetToHival(f); });
        EXPECT_NE(high.find(std::string("(X_DOUBLE)") + c.high + ");\npX_Fld[V_FIELD_X].sIndexVOV = " + c.highVov +
                            ";\n"),
                  std::string::npos)
            << high;
        const std::string low = writtenBy([&] { P3109_WriteSetToLoval(f); });
        EXPECT_NE(low.find(std::string("(X_DOUBLE)") + c.low + ");\npX_Fld[V_FIELD_X].sIndexVOV = " + c.lowVov +
                           ";\n"),
                  std::string::npos)
            << low;
    }
}

}  // namespace
}  // namespace gencore_test
