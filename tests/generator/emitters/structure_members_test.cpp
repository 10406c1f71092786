// The members of a data structure, one of each kind a file's record field
// may be: each declared in the structure's type as the kind holds it (a
// long and a double as one value of their C type, as a working list's
// member is), assigned through its address, and the function's C (its .C,
// .STG, .H and .PGM) and C# sets compile. A field of a kind no member can
// hold stops the job with a finding naming the structure, the field and its
// kind; no text a compiler refuses is written.
#include "fault_jobs.h"

namespace emitters_test {
namespace {

class StructureMembers : public FaultJobs {
protected:
    /* A file of the fields (the first its key) stored in library DEMLIB. */
    void file(const std::string& name, const std::vector<std::string>& fields)
    {
        exec("INSERT INTO QV_F27 (X27P_I, X27PFL, X27PLB, X27EXF, X27SP1) VALUES ('DEM', '" + name +
             "', 'DEMLIB', 'N', '');");
        for (size_t i = 0; i < fields.size(); ++i)
            exec("INSERT INTO QV_F14 (X14P_I, X14PFL, X14PLB, X14TYP, X14FLD, X14SEQ, X14SP1) VALUES ('DEM', '" + name +
                 "', 'DEMLIB', 'FFD', '" + fields[i] + "', " + std::to_string(i + 1) + ", '" + fields[i] + "');");
        exec("INSERT INTO QV_F24 (X24P_I, X24PFL, X24PLB, X24FLD, X24KSQ) VALUES ('DEM', '" + name + "', 'DEMLIB', '" +
             fields[0] + "', 1);");
    }
};

TEST_F(StructureMembers, EveryKindOfMemberIsDeclaredAndCompiles)
{
    struct Row {
        DictField field;
        const char* declaration;  // the member's line of the structure's type in the .STG
    };
    const std::vector<Row> rows = {
        {{"SMKEY", 'A', 5}, "X_DICTIONARY_ALPHA SMKEY[5];"},
        {{"SMONE", 'A', 1}, "X_DICTIONARY_ALPHA SMONE;"},
        {{"SMLONG", 'L', 9}, "X_DICTIONARY_LONG SMLONG;"},
        {{"SMDBL", 'D', 15, 2}, "X_DICTIONARY_DOUBLE SMDBL;"},
        {{"SMPACK", 'P', 7, 2}, "X_DICTIONARY_PACKED SMPACK[4];"},
        {{"SMSIGN", 'S', 5}, "X_DICTIONARY_SIGNED SMSIGN[5];"},
        {{"SMINT", 'I', 8}, "X_FLD_INT64 SMINT;"},
        {{"SMFLT", 'F', 4}, "X_FLD_FLT32 SMFLT;"},
        {{"SMDATE", 'E', 10}, "X_FLD_DATE SMDATE;"},
        {{"SMSHORT", 'U', 10}, "X_DICTIONARY_ALPHA SMSHORT[ sizeof( X_FLD_SHORT_CHAR ) + 10 ];"},
        {{"SMCHAR", '1', 40}, "X_FLD_CHAR SMCHAR;"},
        {{"SMBIN", '2', 16}, "X_FLD_BINARY SMBIN;"},
        {{"SMCLOB", '3', 0}, "X_FLD_CLOB SMCLOB;"},
        {{"SMBLOB", '4', 0}, "X_FLD_BLOB SMBLOB;"},
        {{"SMBOOL", 'Y', 1}, "X_FLD_BOOL SMBOOL;"},
    };
    std::vector<DictField> fields;
    std::vector<std::string> names;
    for (const Row& r : rows) {
        fields.push_back(r.field);
        names.push_back(r.field.name);
    }
    dictionary(fields);
    file("SMFILE", names);
    // the fields in a working list as well: the function uses them, and the structure's routines move them
    std::string list;
    for (const std::string& n : names)
        list += (list.empty() ? "#" : " #") + n;
    generated("SMPASS", {"FUNCTION OPTIONS(*DIRECT)", "DEF_LIST NAME(#SMLIST) FIELDS(" + list + ") TYPE(*WORKING)",
                         "CALL PROCESS(*DIRECT) FUNCTION(DEMOMIN) PASS_DS(#SMFILE)", "RETURN"});
    EXPECT_EQ(errors, 0) << out_;
    const std::string stg = gencore_test::readFile(sourceDir() / "SMPASS.STG");
    for (const Row& r : rows)
        EXPECT_TRUE(has(stg, r.declaration)) << r.field.name << ": " << r.declaration << "\n" << stg;
    EXPECT_FALSE(has(stg, "UNKNOWN")) << stg;
    const std::string code = c("SMPASS");
    EXPECT_TRUE(has(code, "X_Vec_Assign_to_Data_Structure( pX_Ids,pX_Pro,pX_Fun, pX_Fld, V_FIELD_SMLONG, "
                       "(X_PDICTIONARY_FIELD)&(INSTANCE(pSMFILE_STORAGE->SMLONG)) );"))
        << "a long is assigned through its address:\n" << code.substr(code.find("X_Vec_Assign_to_Data_Structure"), 2000);
    EXPECT_EQ(gentest::compileGeneratedFunction(sourceDir(), "SMPASS", dir_), "");
    EXPECT_EQ(mcs("SMPASS"), "");
}

TEST_F(StructureMembers, AFieldOfNoKindAMemberHoldsIsRefused)
{
    dictionary({{"SXKEY", 'A', 5}, {"SXREC", 'X', 0}});
    file("SXFILE", {"SXKEY", "SXREC"});
    addFunction("DEMOPRC", "SXPASS",
                {"FUNCTION OPTIONS(*DIRECT)", "CALL PROCESS(*DIRECT) FUNCTION(DEMOMIN) PASS_DS(#SXFILE)", "RETURN"});
    int32_t result = -9;
    errors = warnings = 0;
    out_ = RunToolsJob(sys, "DEMOPRC", "SXPASS", 'G', errors, warnings, result, true, false);
    EXPECT_GT(errors, 0) << out_;
    EXPECT_TRUE(has(out_, "Data structure SXFILE cannot hold field SXREC of type X")) << out_;
    const std::string stg = gencore_test::readFile(sourceDir() / "SXPASS.STG");
    EXPECT_FALSE(has(stg, "X_DICTIONARY_UNKNOWN")) << stg;
}

// A structure is one file, however its name is written: with the national
// name character and without it the function gets one type, one storage
// and one pair of routines, and both uses reach them.
TEST_F(StructureMembers, OneStructureWrittenTwoWaysIsDefinedOnce)
{
    dictionary({{"SWKEY", 'A', 5}, {"SWQTY", 'P', 7, 2}});
    file("SWFILE", {"SWKEY", "SWQTY"});
    generated("SWTWO", {"FUNCTION OPTIONS(*DIRECT) RCV_DS(#SWFILE)",
                        "CALL PROCESS(*DIRECT) FUNCTION(DEMOMIN) PASS_DS(#SWFILE)",
                        "CALL PROCESS(*DIRECT) FUNCTION(DEMOMIN) PASS_DS(SWFILE)", "RETURN"});
    const std::string stg = gencore_test::readFile(sourceDir() / "SWTWO.STG");
    const auto count = [](const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count(stg, "struct SWFILE_DS \r\n"), 1u) << stg;
    const std::string code = c("SWTWO");
    EXPECT_EQ(count(code, "F_VOID_FUNCTION X_Assemble_SWFILE (FUNCTION_STD_ARGS)"), 1u) << code;
    // the received structure is taken apart at the entry and after each of the
    // two calls (what the called function gives back); it is assembled for
    // each call and once more to be returned
    EXPECT_EQ(count(code, "X_DisAssemble_SWFILE (FUNCTION_STD_PARMS);"), 3u) << code;
    EXPECT_EQ(count(code, "X_Assemble_SWFILE (FUNCTION_STD_PARMS);"), 3u) << code;
    EXPECT_EQ(gentest::compileGeneratedFunction(sourceDir(), "SWTWO", dir_), "");
    EXPECT_EQ(mcs("SWTWO"), "");
}

// A structure's members are the fields of its file, one member each: a file
// that lists one field twice, or two fields whose names give one
// identifier, would declare one member twice. The job ends with a finding
// naming the structure and the fields; no compiler is handed such a type.
TEST_F(StructureMembers, FieldsThatWouldBeOneMemberAreRefused)
{
    struct Row {
        const char* file;
        std::vector<std::string> fields;
        const char* finding;
    };
    dictionary({{"SDKEY", 'A', 5}, {"SDQTY", 'P', 5}, {"SD-1", 'A', 5}, {"SD_1", 'A', 3}});
    const std::vector<Row> rows = {
        {"SDTWICE", {"SDKEY", "SDQTY", "SDKEY"}, "Data structure SDTWICE lists field SDKEY more than once"},
        {"SDMEET", {"SDKEY", "SD-1", "SD_1"}, "SD-1"},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        file(r.file, r.fields);
        const std::string function = "SDF" + std::to_string(++n);
        addFunction("DEMOPRC", function,
                    {"FUNCTION OPTIONS(*DIRECT)",
                     std::string("CALL PROCESS(*DIRECT) FUNCTION(DEMOMIN) PASS_DS(#") + r.file + ")", "RETURN"});
        int32_t result = -9;
        errors = warnings = 0;
        out_ = RunToolsJob(sys, "DEMOPRC", function.c_str(), 'G', errors, warnings, result, true, false);
        EXPECT_GT(errors, 0) << out_;
        EXPECT_TRUE(has(out_, r.finding)) << out_;
        if (std::string(r.file) == "SDMEET") {
            EXPECT_TRUE(has(out_, "SD_1")) << out_;
            EXPECT_TRUE(has(out_, "PRC1253")) << out_;
        }
        EXPECT_FALSE(std::filesystem::exists(sourceDir() / (function + ".C"))) << out_;
    }
}

}  // namespace
}  // namespace emitters_test
