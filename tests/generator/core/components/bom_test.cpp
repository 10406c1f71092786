// The component record writers on small description trees built here:
// record routines and their variants, structure definitions, key
// conditions, service routines and description tables; and the comparison
// lines of one field. Expected lines written out by hand.
#include "generator/core/gen_fixture.h"
#include "generator/core/description_tree.h"

#include "dqov/runcontrol/work_records.h"

#include "generator/core/components/bom_descriptions.h"
#include "generator/core/components/bom_records.h"
#include "generator/core/components/bom_services.h"
#include "generator/core/components/record_compare.h"
#include "generator/core/model/used_fields.h"
#include "generator/core/output/services.h"
#include "generator/core/output/static_lists.h"

namespace gencore_test {
namespace {

// Fixture for the writers: it registers four used fields under "FL", runs the shared setUp(), and
// sets the state's cName to "M". Every expected routine name below therefore ends in "_M".
class Bom : public GenFixture {
protected:
    void SetUp() override
    {
        GenFixture::SetUp();
        // Only these four names are registered. A field named anywhere else, such as "NOSUCH" in
        // the structure test, cannot be found by field() or by the writers.
        for (const char* f : {"CUSTNO", "CUSTNAM", "CUSTSTS", "FNOTE"})
            useField(f, "FL", f);
        setUp();
        // This is set after setUp() so that it overrides whatever name that call leaves in the
        // state. The writers append it to each routine they name, as in X_BOM_Release_PR_4_M.
        P3109_State().cName = "M";
    }
    void TearDown() override
    {
        // Several tests point the state's description root at nodes owned by their own tree, so it
        // is cleared here before the base teardown.
        P3109_State().pDescription = nullptr;
        GenFixture::TearDown();
    }
    GEN_FIELD_INFO field(const char* name)
    {
        GEN_FIELD_INFO f;
        // The name is padded to 10 characters before the lookup. A nonzero return fails the
        // expectation and reports the name, but the possibly unfilled f is still returned to the
        // caller.
        EXPECT_EQ(P3109_sGetUsedField(P3109_Padded(name, 10), 1, f, 10), 0) << name;
        return f;
    }
    static size_t count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        // Each search restarts one past the previous hit, so overlapping matches all count. For
        // example, "aa" in "aaaa" is found at 0, 1 and 2, giving 3.
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    // Owns every description node a test builds. Nodes are linked into lists with
    // tree.list(parent, n, children).
    Tree tree;
};

TEST_F(Bom, ComparisonLinesOfOneField)
{
    GEN_FIELD_INFO sts = field("CUSTSTS"); /* alpha of length 1: compared as an unsigned byte, as memcmp does */
    // With 'D' the order is reversed: a smaller a returns 1 and a larger a returns -1. Both sides
    // are cast to unsigned char.
    EXPECT_EQ(writtenBy([&] { P3109_WriteRecordCompare(sts, "a", "b", 'D'); }),
              "if (((unsigned char)( a->fCUSTSTS )) < ((unsigned char)( b->fCUSTSTS ))) return 1;\n"
              "if (((unsigned char)( a->fCUSTSTS )) > ((unsigned char)( b->fCUSTSTS ))) return -1;\n");
    // Equality writes one line that returns FALSE on the first difference and otherwise falls
    // through.
    EXPECT_EQ(writtenBy([&] { P3109_WriteRecordEquality(sts, "a", "b"); }),
              "if (a->fCUSTSTS != b->fCUSTSTS) return FALSE;\n");
    GEN_FIELD_INFO name = field("CUSTNAM");
    // A longer alpha field is compared with memcmp over its whole size. For 'D' the nonzero result
    // is negated, which reverses the order.
    EXPECT_EQ(
        writtenBy([&] { P3109_WriteRecordCompare(name, "a", "b", 'D'); }),
        "if ( ( lCompare = memcmp( a->fCUSTNAM, b->fCUSTNAM, sizeof(a->fCUSTNAM) ) ) != 0 ) return (lCompare * -1);\n");
    GEN_FIELD_INFO no = field("CUSTNO");
    // CUSTNO is packed, so two branches are written. One compares the values as decimal(7,0) on
    // that platform, and the other calls the portable helper on the field's bytes.
    EXPECT_EQ(writtenBy([&] { P3109_WriteRecordEquality(no, "a", "b"); }),
              "#if defined(X_OPERATING_SYSTEM_ISERIES)\n{\n"
              "   if ( *((decimal(7,0)*)( a->fCUSTNO )) != *((decimal(7,0)*)( b->fCUSTNO )) ) return FALSE;\n"
              "}\n#else\n{\n"
              "   if ( X_Compare_Identical_SorP( a->fCUSTNO, b->fCUSTNO, X_TYPE_PACKED, sizeof( a->fCUSTNO ) ) != 0 ) "
              "return FALSE;\n}\n#endif\n");
    /* 32 digits: the portable line only, on the field's extended data */
    no.lLength = 32;
    // The byte length is changed together with the digit count, so the field looks like one of 32
    // digits to the writer.
    no.usByteLength = 28;
    // With 'A' the helper's result is returned unchanged. The length passed is the field's
    // byte-length macro minus the X_FLD_PACKED header size, plus 1.
    EXPECT_EQ(writtenBy([&] { P3109_WriteRecordCompare(no, "a", "b", 'A'); }),
              "if ( ( lCompare = X_Compare_Identical_SorP( ((X_FLD_PACKED*)( &(a->fCUSTNO) ))->fchData, "
              "((X_FLD_PACKED*)( &(b->fCUSTNO) ))->fchData, X_TYPE_PACKED, ( BYTE_LEN_V_FIELD_CUSTNO - "
              "sizeof( X_FLD_PACKED ) + 1 ) ) ) != 0 ) return lCompare;\n");
    // For a field of type 'X', neither writer produces any text.
    no.cType = 'X';
    EXPECT_EQ(writtenBy([&] { P3109_WriteRecordCompare(no, "a", "b", 'A'); }), "");
    EXPECT_EQ(writtenBy([&] { P3109_WriteRecordEquality(no, "a", "b"); }), "");
}

// A proxy record whose fields have fixed lengths needs no per-field work, so its support routines
// are empty or a single byte copy.
TEST_F(Bom, RecordWithoutVariableFieldsIsCopiedWhole)
{
    BOM_DESCRIPTION_NODE* proxy = tree.record(BOM_KIND_PROXY_RECORD, "Cust", 4, {"CUSTNO", "CUSTNAM"});
    // Only the proxy slot is filled. The document, identifier and fourth record slots are null.
    const std::string text = writtenBy([&] { BOMGEN_WriteSupportRoutines(proxy, nullptr, nullptr, nullptr); });
    // Release has an empty body because nothing in the record is held outside it.
    EXPECT_NE(text.find("void X_BOM_Release_PR_4_M( const void * pvRec )\n{\n}\n"), std::string::npos) << text;
    // Copy moves sizeof the whole structure in one X_CPYBYTES call.
    EXPECT_NE(text.find("void X_BOM_Copy_DDD_PR_4_M( const void * pvRec1, const void * pvRec2)\n{\n"
                        "   X_CPYBYTES( ((struct X_PDR_Cust*) pvRec1), ((struct X_PDR_Cust*) pvRec2), "
                        "sizeof( struct X_PDR_Cust ) );\n}\n"),
              std::string::npos);
    EXPECT_NE(text.find("void X_BOM_Move_DDD_PR_4_M("), std::string::npos);
    /* no identifier record: the DDD routines only */
    EXPECT_EQ(count(text, "_DII_") + count(text, "_IDI_") + count(text, "_DDI_"), 0u);
    EXPECT_EQ(count(text, "Identifier Record support routines"), 0u);
}

// FNOTE is the varying field here, so release, copy and the routines for the identifier record are
// written per field.
TEST_F(Bom, RecordWithAVariableFieldAndAnIdentifier)
{
    BOM_DESCRIPTION_NODE* doc = tree.record(BOM_KIND_DOCUMENT_RECORD, "Order", 7, {"CUSTNO", "FNOTE"});
    BOM_DESCRIPTION_NODE* id = tree.record(BOM_KIND_IDENTIFIER_RECORD, "OrderId", 8, {"CUSTNO"});
    // The document and identifier records go in the second and third slots. The first and fourth
    // are null.
    const std::string text = writtenBy([&] { BOMGEN_WriteSupportRoutines(nullptr, doc, id, nullptr); });
    // Release frees FNOTE only when its data pointer is set, so a record that never held a value
    // passes through untouched.
    EXPECT_NE(text.find("void X_BOM_Release_DR_7_M( const void * pvRec )\n{\n"
                        "   struct X_DDR_Order * pRec = ((struct X_DDR_Order*) pvRec);\n"
                        "   if ( pRec->fFNOTE.pvData != pX_NULL ) X_VAR_VarChar_Release( pX_NULL, pX_NULL, pX_NULL, "
                        "&(pRec->fFNOTE) );\n}\n"),
              std::string::npos)
        << text;
    /* after the byte copy the target's own copy of the varying value is made
    ** from the source (pRec2), the source first as every varying move takes it */
    EXPECT_NE(text.find("   memcpy( pRec1, pRec2, sizeof( struct X_DDR_Order ) );\n   \n"
                        "   pRec1->fFNOTE.pvData = pX_NULL;\n"
                        "   X_VAR_VarChar_Assign( pX_NULL, pX_NULL, pX_NULL, &(pRec2->fFNOTE), &(pRec1->fFNOTE) );\n"),
              std::string::npos);
    /* record to identifier and back: the identifier's fields, numbered by the document record */
    EXPECT_NE(text.find("void X_BOM_Copy_DII_DR_7_M( const void * pvRec1, const void * pvRec2)\n{\n"
                        "   struct X_IDR_OrderId * pRec1 = ((struct X_IDR_OrderId*) pvRec1);\n"
                        "   struct X_DDR_Order * pRec2 = ((struct X_DDR_Order*) pvRec2);\n"
                        "   X_CPYBYTES( &pRec1->fCUSTNO, &pRec2->fCUSTNO, sizeof( pRec1->fCUSTNO ) );\n}\n"),
              std::string::npos);
    // The reverse copy, from identifier to document record, is written as well.
    EXPECT_NE(text.find("void X_BOM_Copy_IDI_DR_7_M("), std::string::npos);
    // Each routine must appear exactly once. The identifier record gets its own DDD routines,
    // named after its own number 8, besides the document record's DII and DDI routines.
    for (const char* r : {"Compare_DII_DR_7_M", "Compare_DDI_DR_7_M", "IsEqual_DII_DR_7_M", "IsEqual_DDI_DR_7_M",
                          "Release_IR_8_M", "Copy_DDD_IR_8_M", "IsEqual_DDD_IR_8_M"})
        EXPECT_EQ(count(text, std::string("X_BOM_") + r + "("), 1u) << r;
}

// A proxy under a specialization uses the identifier of the document that encloses it. A proxy
// under an association does not.
TEST_F(Bom, SpecializationInheritsTheEnclosingIdentifier)
{
    BOM_DESCRIPTION_NODE* root = tree.node(BOM_KIND_CONTENT_ROOT);
    BOM_DESCRIPTION_NODE* document = tree.node(BOM_KIND_DOCUMENT, "Order");
    BOM_DESCRIPTION_NODE* id = tree.record(BOM_KIND_IDENTIFIER_RECORD, "OrderId", 8, {"CUSTNO"});
    BOM_DESCRIPTION_NODE* special = tree.node(BOM_KIND_SPECIALIZATION, "Rush");
    BOM_DESCRIPTION_NODE* rush = tree.record(BOM_KIND_PROXY_RECORD, "Rush", 3, {"CUSTNO"});
    BOM_DESCRIPTION_NODE* association = tree.node(BOM_KIND_ASSOCIATION, "Lines");
    BOM_DESCRIPTION_NODE* line = tree.record(BOM_KIND_PROXY_RECORD, "Line", 5, {"CUSTNO"});
    // The tree is a content root holding the document. The document holds the identifier in list
    // 12 and the specialization and association in list 4, and each of those holds one proxy.
    tree.list(root, 1, {document});
    tree.list(document, 12, {id});
    tree.list(document, 4, {special, association});
    tree.list(special, 10, {rush});
    tree.list(association, 10, {line});
    const std::string text = writtenBy([&] { BOMGEN_WriteRecordSupport(root); });
    // Only the specialization's record (3) gets a DII copy. The association's record (5) gets
    // none, and the identifier heading is written once.
    EXPECT_EQ(count(text, "X_BOM_Copy_DII_PR_3_M("), 1u) << text;
    EXPECT_EQ(count(text, "X_BOM_Copy_DII_PR_5_M("), 0u);
    EXPECT_EQ(count(text, "Identifier Record support routines"), 1u);

    /* the record entries follow the same identifier */
    P3109_State().pDescription = root;
    const std::string tables = writtenBy([&] { BOMGEN_WriteDocumentDescriptions(root); });
    // The record entry for proxy 3 names its DII copy routine.
    EXPECT_NE(tables.find("   X_BOM_Copy_DII_PR_3_M,\n"), std::string::npos) << tables;
    EXPECT_NE(tables.find("static const X_BOM_RECORD X_BOM_RECORD_IDR_OrderId =\n{\n"
                          "   X_BOM_KIND_DEF_IDENTIFIER_RECORD, U_NAME_TEXT_"),
              std::string::npos);
    const std::string id_entry = tables.substr(tables.find("X_BOM_RECORD_IDR_OrderId ="));
    // Within the identifier record's entry, up to its closing "};", the DDD copy routine is named
    // three times.
    EXPECT_EQ(count(id_entry.substr(0, id_entry.find("};")), "X_BOM_Copy_DDD_IR_8_M,"), 3u);
    // The entry ends with the equality routine and has no trailing comma.
    EXPECT_NE(id_entry.find("   X_BOM_IsEqual_DDD_IR_8_M\n};\n"), std::string::npos);
}

TEST_F(Bom, SearchRecordEntryHasNoIdentifierRoutines)
{
    BOM_DESCRIPTION_NODE* root = tree.node(BOM_KIND_CONTENT_ROOT);
    // A generic search holding one search record, numbered 9.
    BOM_DESCRIPTION_NODE* search = tree.node(BOM_KIND_GENERIC_SEARCH, "Find");
    BOM_DESCRIPTION_NODE* record = tree.record(BOM_KIND_SEARCH_RECORD, "ByName", 9, {"CUSTNAM"});
    tree.list(root, 1, {search});
    tree.list(search, 6, {record});
    P3109_State().pDescription = root;
    const std::string text = writtenBy([&] { BOMGEN_WriteDescriptions(root); });
    // A search record's entry ends with its equality routine followed by two null slots, in place
    // of the identifier routines.
    EXPECT_NE(text.find("   X_BOM_IsEqual_DDD_SR_9_M,\n   pX_NULL,\n   pX_NULL,\n};\n"), std::string::npos) << text;
    const std::string entry = text.substr(text.find("X_BOM_RECORD_SDR_ByName ="));
    // Counting up to the entry's closing brace, there are seven null slots in all.
    EXPECT_EQ(count(entry.substr(0, entry.find("};")), "pX_NULL,"), 7u);
    /* no features: the feature table holds the end mark alone */
    EXPECT_NE(text.find("static const X_BOM_KIND X_BomContentFeatures[] =\n{\n   X_BOM_KIND_NULL\n};\n"),
              std::string::npos);
    // The header list names the search and then its record, and is closed by two null entries.
    EXPECT_NE(text.find("   ((X_BOM_HEADER*)( &( X_BomSearch_0 ) )),\n"
                        "   ((X_BOM_HEADER*)( &( X_BOM_RECORD_SDR_ByName ) )),\n   pX_NULL,\n   pX_NULL\n};\n"),
              std::string::npos);
}

TEST_F(Bom, StructureDefinitionsOnTheStorageDefinitions)
{
    // Structure definitions go to the stg stream, so it is pointed at a capture for this test and
    // reset to GEN_NO_STREAM afterwards.
    Capture stg;
    P3109_State().stg = stg.stream();
    BOM_DESCRIPTION_NODE* root = tree.node(BOM_KIND_CONTENT_ROOT);
    const std::string longName(45, 'L');
    // The kind is given as a number and gets the PDR prefix. "NOSUCH" is not a registered field,
    // and it does not appear in the structure below.
    BOM_DESCRIPTION_NODE* record = tree.record(1500, longName.c_str(), 2, {"CUSTNO", "CUSTSTS", "NOSUCH"});
    tree.list(root, 1, {record});
    BOMGEN_WriteRecordTypedef(root);
    std::string text = stg.text();
    P3109_State().stg = GEN_NO_STREAM;
    /* a name of 40 or more characters is cut to 39 in its padded form only:
       the name, its identifier and the names made of it are whole */
    BOM_RECORD_NAMES names;
    // The names are built after the typedef is written, from the same node.
    BOMGEN_MakeRecordNames(record, names);
    const std::string cut(39, 'L');
    // 39 characters plus one space, so the padded form is 40 characters long.
    EXPECT_EQ(names.padded, cut + " ");
    EXPECT_EQ(names.name, longName);
    EXPECT_EQ(names.vectorName, "V_RECORD_PDR_" + longName);
    const std::string tag = "X_PDR_" + longName;
    // Every line of the typedef ends with " \r\n". The packed field becomes an array sized by its
    // byte-length macro, and the one-byte alpha field becomes a single member.
    EXPECT_NE(text.find("typedef struct " + tag +
                        " \r\n{ \r\n   X_DICTIONARY_PACKED fCUSTNO[BYTE_LEN_V_FIELD_CUSTNO]; \r\n"
                        "   X_DICTIONARY_ALPHA fCUSTSTS; \r\n} " +
                        tag + "; \r\n"),
              std::string::npos)
        << text;
    /* a dispatch record's two static working variables */
    const auto& list1 = CGEN_StaticWorkingList(1);
    // The last entry of static working list 1 declares the record variable, named from the whole,
    // uncut name.
    EXPECT_EQ(list1[list1.size() - 1].cDeclaration, "X_FLD_RECORD fRec_PDR_" + longName);
}

TEST_F(Bom, KeyConditionsAndServiceRoutines)
{
    BOM_DESCRIPTION_NODE* root = tree.node(BOM_KIND_CONTENT_ROOT);
    // The dispatch document is numbered 12, the same number the "Check" case carries. That match
    // is why case 12 declares X_DDR_Doc record pointers.
    BOM_DESCRIPTION_NODE* dispatch = tree.record(BOM_KIND_DISPATCH_DOCUMENT, "Doc", 12, {"CUSTNO", "CUSTNAM"});
    BOM_DESCRIPTION_NODE* check = tree.node(2270);
    BOM_DESCRIPTION_NODE* checkCase = tree.node(2300, "Check");
    // This number becomes the case label. It also finds the document record whose structure the
    // case compares.
    checkCase->aWord[2].lNumber = 12;
    BOM_DESCRIPTION_NODE* group = tree.node(2302);
    BOM_DESCRIPTION_NODE* key1 = tree.node(2303, "Doc");
    // Each key names its field in the third word.
    key1->aWord[2].pszText = "CUSTNO";
    BOM_DESCRIPTION_NODE* key2 = tree.node(2303, "Doc");
    key2->aWord[2].pszText = "CUSTNAM";
    // Keys in list 3 form the outer test, current against old. Keys in list 5 form the inner test,
    // old against new, joined by "||" in list order.
    tree.list(group, 3, {key1});
    tree.list(group, 5, {key2, key1});
    tree.list(checkCase, 3, {group});
    /* a case whose document record does not exist has no records to compare */
    BOM_DESCRIPTION_NODE* orphanCase = tree.node(2300, "Orphan");
    // No record is numbered 13, so this case writes only its group comment and a break.
    orphanCase->aWord[2].lNumber = 13;
    BOM_DESCRIPTION_NODE* orphanGroup = tree.node(2302);
    tree.list(orphanGroup, 3, {key1});
    tree.list(orphanGroup, 5, {key2});
    tree.list(orphanCase, 3, {orphanGroup});
    tree.list(check, 1, {checkCase, orphanCase});
    BOM_DESCRIPTION_NODE* loader = tree.node(2100);
    BOM_DESCRIPTION_NODE* verify = tree.node(2280);
    BOM_DESCRIPTION_NODE* verifyCase = tree.node(2300, "V");
    verifyCase->aWord[2].lNumber = 99;
    BOM_DESCRIPTION_NODE* verification = tree.node(2304, "Limit");
    // The verification's name and number appear as the comment "Verify Limit(14)".
    verification->aWord[2].lNumber = 14;
    // A call node naming CHKLIM, which becomes Subroutine_CHKLIM with the standard parameters.
    BOM_DESCRIPTION_NODE* call = tree.node(2301, "CHKLIM");
    tree.list(verifyCase, 3, {verification, call});
    tree.list(verify, 1, {verifyCase});
    tree.list(root, 1, {dispatch, check, loader, verify});
    P3109_State().pDescription = root;
    /* the component's SUBROUTINE CHKLIM, as the check records it */
    FFC_WORK_RECORD subroutine;
    // The subroutine is recorded as a work record before the services are written. The ASSERT
    // stops the test if that write fails.
    WF_BlankRecord(&ctx, &subroutine);
    std::memcpy(subroutine.acKind, WR_USRSUBR, FFC_WORK_KIND_LEN);
    std::memcpy(subroutine.acName, "CHKLIM", 6);
    ASSERT_GT(WF_lWrite(&ctx, &subroutine), 0);
    const std::string text = writtenBy([&] { BOMGEN_WriteServiceRoutines(root); });
    /* one key: "if " without a closing parenthesis of its own (a key that
       names no field is refused: the job's own test) */
    const std::string b9(9, ' ');
    // The error report passes the contexts {1, 12}, the message identifiers and the document name.
    // It then sends the request for the DDR_Doc record.
    EXPECT_NE(
        text.find("      case 12: /* Check */\n      {\n" + b9 + "struct X_DDR_Doc\n" + b9 +
                  "   *pRecNew = ((struct X_DDR_Doc*)( apvAgreedArgs[2] )),\n" + b9 +
                  "   *pRecOld = ((struct X_DDR_Doc*)( apvAgreedArgs[3] )),\n" + b9 +
                  "   *pRecCur = ((struct X_DDR_Doc*)( apvAgreedArgs[4] ));\n" + b9 + "\n" + b9 +
                  "/* Cross Update Group */\n" + b9 + "\n" + b9 +
                  "if ( memcmp( pRecCur->fCUSTNO, pRecOld->fCUSTNO, sizeof(pRecCur->fCUSTNO) ) != 0 )\n" + b9 + "{\n" +
                  b9 + "   if ( ( memcmp( pRecOld->fCUSTNAM, pRecNew->fCUSTNAM, sizeof(pRecOld->fCUSTNAM) ) != 0 )\n" +
                  b9 + "      || ( memcmp( pRecOld->fCUSTNO, pRecNew->fCUSTNO, sizeof(pRecOld->fCUSTNO) ) != 0 ) )\n" +
                  b9 + "   {\n" + b9 + "      /* Report Cross Update Error */\n" + b9 + "         void    *  apvAgreedArgs[5];\n" +
                  b9 + "         X_ULONG    aulContexts[] = { 1, 12 };\n" + b9 + "      \n" + b9 +
                  "         apvAgreedArgs[0] = aulContexts;\n" + b9 + "      \n" + b9 +
                  "         /* Fill out message parms */\n" + b9 + "      \n" + b9 +
                  "         apvAgreedArgs[1] = \"DC@M01\";\n" + b9 + "         apvAgreedArgs[2] = \"DEM0015\";\n" + b9 +
                  "         apvAgreedArgs[3] = \"Doc\";\n" + b9 + "         apvAgreedArgs[4] = pX_NULL;\n" + b9 + "      \n" +
                  b9 + "         X_VAR_ProcessRecordServiceRequest( pX_Ids, pX_Pro, pX_Fun, pX_Fld, V_RECORD_DDR_Doc, "
                  "X_COMP_RECORD_SERVICE_REQUEST_DOCUMENT_REPORT_ERROR, apvAgreedArgs );\n" +
                  b9 + "   }\n" + b9 + "}\n" + b9 + "break;\n      }\n"),
        std::string::npos)
        << text;
    // The orphan case holds only its group comment and a break.
    EXPECT_NE(text.find("      case 13: /* Orphan */\n      {\n" + b9 + "/* Cross Update Group */\n" + b9 + "\n" + b9 +
                        "break;\n      }\n"),
              std::string::npos)
        << text;
    /* a loader without cases: the switch holds the default case alone */
    EXPECT_NE(text.find("COMPONENT_STD_FUNCTION X_BOM_PSS_Loader_M( COMPONENT_STD_ARGS )\n{\n"), std::string::npos);
    // The default case is searched for only from the loader's routine onward.
    const std::string loaderText = text.substr(text.find("X_BOM_PSS_Loader_M"));
    EXPECT_NE(
        loaderText.find("   switch ( *((X_LONG*)( apvAgreedArgs[1] )) )\n   {\n      default:\n      {\n"
                        "         lReturnCode = X_COMP_RETURN_OBJECT_NOT_FOUND;\n         break;\n      }\n   }\n   \n"
                        "   X_TERMINATE_COMPONENT_ROUTINE\n   \n   return lReturnCode;\n}\n"),
        std::string::npos);
    /* a verification of a case without its record: its comment alone; a
       call of a function without cursors passes the standard parameters,
       and a subroutine that did not end normally ends the service */
    EXPECT_NE(text.find("      case 99: /* V */\n      {\n         /* Verify Limit(14) */\n         X_SHORT sResult;\n"
                        "         sResult = Subroutine_CHKLIM( FUNCTION_STD_PARMS );\n"
                        "         X_COMR_CHECK_EXECUTION(sResult)\n         break;\n      }\n"),
              std::string::npos);
    // Every pRecNew must fall before the loader routine, so neither the loader nor the
    // verification case declares record pointers.
    EXPECT_EQ(count(text, "pRecNew"), count(text.substr(0, text.find("X_BOM_PSS_Loader_M")), "pRecNew"));
}

}  // namespace
}  // namespace gencore_test
