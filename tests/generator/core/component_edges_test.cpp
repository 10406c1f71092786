// Whole jobs at the edges of what a component's description, resources and
// member texts may hold, and of the built-in function programs that also
// receive lists: every job that ends clean leaves sources gcc and mcs
// take, and what cannot be written ends the job with a message naming it.
// The expected lines are worked out from the writers' formats by hand.
#include "gen_fixture.h"
#include "generator/compile_c.h"

#include <algorithm>
#include <cstdlib>

namespace gencore_test {
namespace {

class JobEdges : public ComponentJobFixture {
protected:
    /* Whether the job ended as the row says: with MESSAGE (errors found,
    ** the message among them; true, nothing more to look at), or, with
    ** "", clean. */
    bool endedWith(const std::string& out, int32_t result, const char* message)
    {
        EXPECT_EQ(result, 0) << out;
        if (!*message) {
            EXPECT_EQ(errors, 0) << out;
            return false;
        }
        EXPECT_GT(errors, 0) << out;
        EXPECT_NE(out.find(message), std::string::npos) << out;
        return true;
    }
    /* The job of DEMOREC on the object layer's sample file set with SQL
    ** applied to it, its earlier .C removed first (so that a refused job
    ** is seen to keep none). */
    std::string runOnSample(const std::string& sql, int32_t& result, bool csharp = true)
    {
        static const std::string sample =
            testsupport::readFile(std::filesystem::path(DQOV_SOURCE_DIR) / "samples" / "objlayer" / "50-fileset.sql");
        exec(sample + sql + ";");
        std::filesystem::remove(sourceDir() / "DEMOREC.C");
        result = -9;
        return runComponent("DEMOREC", result, csharp);
    }
    /* gcc's findings on a generated module's .C, "" when it compiles. */
    std::string gcc(const std::string& module)
    {
        return gentest::compileGeneratedC(sourceDir() / (module + ".C"), module, dir_);
    }
    /* mcs's findings on a module's C# project, "" when it compiles. */
    std::string mcs(const std::string& module)
    {
        const std::filesystem::path p = sourceDir() / "C#" / module, log = dir_ / (module + ".mcs");
        const std::string command = "mcs -target:library -nologo -out:'" + (dir_ / (module + ".dll")).string() +
                                    "' " + DQOV_SOURCE_DIR + "/samples/runtime/cs/*.cs '" + p.string() + "'/*.cs '" +
                                    (p / "Properties" / "AssemblyInfo.cs").string() + "' > '" + log.string() +
                                    "' 2>&1";
        return std::system(command.c_str()) == 0 ? "" : testsupport::readFile(log);
    }
    std::string file(const std::filesystem::path& relative) { return testsupport::readFile(sourceDir() / relative); }
    /* The resource compiler's findings on a module's resource script, ""
    ** when it reads the script clean (a "duplicate" warning is a finding):
    ** each string of a path below the environment's root ("C:\\...") names
    ** the file the job wrote there. */
    std::string windres(const std::string& module)
    {
        std::string rc = file(module + ".RC"), mapped;
        rc.erase(std::remove(rc.begin(), rc.end(), '\r'), rc.end());
        const std::string root = "\"C:\\\\";
        for (size_t at = 0;;) {
            const size_t from = rc.find(root, at);
            if (from == std::string::npos) {
                mapped += rc.substr(at);
                break;
            }
            const size_t end = rc.find('"', from + root.size());
            std::string path = rc.substr(from + root.size(), end - from - root.size());
            for (size_t sep; (sep = path.find("\\\\")) != std::string::npos;)
                path.replace(sep, 2, "/");
            mapped += rc.substr(at, from - at) + "\"" + (dir_ / "root" / path).string() + "\"";
            at = end + 1;
        }
        const std::filesystem::path script = dir_ / (module + "_mapped.rc"), log = dir_ / (module + ".windres");
        testsupport::writeFile(script, mapped);
        const std::string command = "x86_64-w64-mingw32-windres --preprocessor=cpp --preprocessor-arg=-P -I '" +
                                    sourceDir().string() + "' -i '" + script.string() + "' -o '" +
                                    (dir_ / (module + ".res")).string() + "' > '" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        const std::string said = testsupport::readFile(log);
        return status == 0 && said.find("duplicate") == std::string::npos ? "" : said + "\n" + mapped;
    }
};

/* The resource script numbers a resource by its identifier, 0 to 65,535,
** as the object server hands it: "     %d   %s " for data written inline,
** "     %d   %s   "path" " for a file. */
TEST_F(JobEdges, TheResourceScriptNumbersResourcesUpTo65535)
{
    struct Row {
        int sequence, type;
        long identifier;
        const char* hex;
        const char* expected; /* the script's lines (each ends in a blank) */
    };
    const Row rows[] = {
        {4, 1130, 0, "424D00", "     0   BITMAP   \""},
        {5, 1130, 32767, "424D01", "     32767   BITMAP   \""},
        {6, 1130, 32768, "424D02", "     32768   BITMAP   \""},
        {7, 1140, 65535, "0000", "     65535   CURSOR   \""},
        {8, 1201, 40000, "010203", "     40000   RCDATA  \n      BEGIN \n0x0201, \n0x0003 \n      END \n"},
    };
    std::string sql;
    for (const Row& r : rows)
        sql += "INSERT INTO QV_ORS VALUES ('DEM', 'DEMOREC', " + std::to_string(r.sequence) + ", " +
               std::to_string(r.type) + ", " + std::to_string(r.identifier) + ", '', '', '', '" + r.hex + "');";
    exec(sql);
    int32_t result = -9;
    const std::string out = runComponent("DEMOREC", result);
    ASSERT_EQ(result, 0) << out;
    std::string rc = file("DEMOREC.RC");
    rc.erase(std::remove(rc.begin(), rc.end(), '\r'), rc.end());
    for (const Row& r : rows)
        EXPECT_NE(rc.find(r.expected), std::string::npos) << "identifier " << r.identifier << "\n" << rc;
}

/* The C# project installs what its item group holds, by the file's whole
** name; a member's text is fetched into a text pointer of the module's
** static area named after its target, which both languages declare; a
** target no name of the language can carry ends the job naming it. */
TEST_F(JobEdges, TheCSharpClassInstallsAndFetchesWhatItDeclares)
{
    struct Row {
        const char* what;
        const char* component;
        const char* sql;
        const char* file;    /* the generated file the line is in; "" the job refuses it */
        const char* present; /* a line it holds, or the message the job ends with */
        const char* absent;  /* a text it does not hold, or "" */
    };
    const Row rows[] = {
        {"data without a kind text and no bitmap: in no item group, installed from nowhere", "DEMOREC",
         "INSERT INTO QV_ORS VALUES ('DEM', 'DEMOREC', 4, 1201, 900, '', '', '', '0102')", "C#/DEMOREC/DEMOREC.cs",
         "InstallResource( \"DEMOREC:101\", \"DEMOREC;component/Resources/DEMOREC_Ref_Bitmap_1.jpg\" );",
         "DEMOREC:900"},
        {"a kind text that makes the name longer than 40: installed by its whole name", "DEMOREC",
         "INSERT INTO QV_ORS VALUES ('DEM', 'DEMOREC', 5, 1130, 7, '_Ref_AKindTextOfThirtyCharacters', '.bmp', "
         "'BITMAP', '424D')",
         "C#/DEMOREC/DEMOREC.cs",
         "InstallResource( \"DEMOREC:7\", \"DEMOREC;component/Resources/DEMOREC_Ref_AKindTextOfThirtyCharacters_3.bmp\" "
         ");",
         ""},
        {"an identifier above 32,767", "DEMOREC",
         "INSERT INTO QV_ORS VALUES ('DEM', 'DEMOREC', 6, 1130, 40000, '', '', '', '424D')", "C#/DEMOREC/DEMOREC.cs",
         "InstallResource( \"DEMOREC:40000\", \"DEMOREC;component/Resources/DEMOREC_Ref_Bitmap_4.jpg\" );", ""},
        {"a member's text: a C pointer named after the C target's first 10 characters", "DEMOCOMP",
         "INSERT INTO QV_OTR VALUES ('DEM', 'DEMOCOMP', 1, 'ORDER', 'CUSTOMER', 10, 'wCustomerHeading3', "
         "'CustHead3')",
         "DEMOCOMP.C", "   INSTANCE(pwCustomerH) = X_Get_MFld( ", ""},
        {"a member's text: a C# pointer named after the C# target", "DEMOCOMP",
         "INSERT INTO QV_OTR VALUES ('DEM', 'DEMOCOMP', 2, 'ORDER', 'TOTAL', 7, 'wTotalLbl', 'TotalLabel')",
         "C#/DEMOCOMP/DEMOCOMPSTG.cs", "      public string pTotalLabel;", ""},
        {"a C target that is no name", "DEMOCOMP",
         "INSERT INTO QV_OTR VALUES ('DEM', 'DEMOCOMP', 1, 'ORDER', 'TOTAL', 7, 'w-Total', 'TotalLabel')", "",
         "DCM9992 F ERROR : The C target w-Total of member ORDER.TOTAL is no C name", ""},
        {"one C target with two C# targets", "DEMOCOMP",
         "INSERT INTO QV_OTR VALUES ('DEM', 'DEMOCOMP', 1, 'ORDER', 'TOTAL', 7, 'wLbl', 'TotalLabel'), "
         "('DEM', 'DEMOCOMP', 2, 'ORDER', 'CUSTOMER', 7, 'wLbl', 'CustLabel')",
         "", "DCM9992 F ERROR : The targets wLbl and CustLabel of member ORDER.CUSTOMER pair otherwise", ""},
        /* the pointer "p" and the target is a member of the module's static
           area, beside the module's own: one name is one member */
        {"a target named as the module's own pointer of the user interface", "DEMOCOMP",
         "INSERT INTO QV_OTR VALUES ('DEM', 'DEMOCOMP', 1, 'ORDER', 'TOTAL', 7, 'X_UIM', 'X_UIM')", "",
         "PRC1253 F The names struct X_UIM * pX_UIM and X_PVCHAR pX_UIM both become the identifier pX_UIM in the "
         "generated code; rename one of them.",
         ""},
        {"a C# target named as the module's own pointer", "DEMOCOMP",
         "INSERT INTO QV_OTR VALUES ('DEM', 'DEMOCOMP', 1, 'ORDER', 'TOTAL', 7, 'wUim', 'X_UIM')", "",
         "PRC1253 F The names public X_UIM pX_UIM and public string pX_UIM both become the identifier pX_UIM in the "
         "generated code; rename one of them.",
         ""},
    };
    /* the rows a job takes are held together, one job of each component */
    for (const Row& r : rows)
        if (*r.file)
            exec(std::string(r.sql) + ";");
    for (const char* component : {"DEMOREC", "DEMOCOMP"}) {
        int32_t result = -9;
        const std::string out = runComponent(component, result);
        ASSERT_EQ(result, 0) << out;
        ASSERT_EQ(errors, 0) << out;
        for (const Row& r : rows) {
            if (!*r.file || std::string(r.component) != component)
                continue;
            SCOPED_TRACE(r.what);
            const std::string text = file(r.file);
            EXPECT_NE(text.find(r.present), std::string::npos) << text;
            if (*r.absent) {
                EXPECT_EQ(text.find(r.absent), std::string::npos) << text;
            }
        }
        EXPECT_EQ(gcc(component), "");
        EXPECT_EQ(mcs(component), "");
    }
    for (const Row& r : rows) {
        if (*r.file)
            continue;
        SCOPED_TRACE(r.what);
        exec(std::string("DELETE FROM QV_OTR;") + r.sql + ";");
        int32_t result = -9;
        const std::string out = runComponent(r.component, result);
        endedWith(out, result, r.present);
    }
}

/* The default icon (identifier 1) is listed only for a component that
** has no icon of its own: a resource of type 1150, or of a kind text of
** its own with the keyword ICON, that holds data. */
TEST_F(JobEdges, TheDefaultIconOnlyWithoutAnIconOfTheComponent)
{
    struct Row {
        const char* what;
        const char* sql;
        bool defaultIcon;
    };
    const Row rows[] = {
        {"the sample's icon has a kind text and the keyword ICON", "", false},
        {"no icon", "DELETE FROM QV_ORS WHERE XRSSEQ = 3", true},
        {"an icon without data", "UPDATE QV_ORS SET XRSHEX = '' WHERE XRSSEQ = 3", true},
        {"an icon by its type",
         "UPDATE QV_ORS SET XRSTYP = 1150, XRSKND = '', XRSEXT = '', XRSKEY = '' WHERE XRSSEQ = 3", false},
        {"a cursor by its type", "UPDATE QV_ORS SET XRSKND = '', XRSEXT = '', XRSKEY = '' WHERE XRSSEQ = 3", true},
        {"a kind text of its own with another keyword", "UPDATE QV_ORS SET XRSKEY = 'RCDATA' WHERE XRSSEQ = 3", true},
    };
    const std::string sample = "DELETE FROM QV_ORS WHERE XRSCMP = 'DEMOREC' AND XRSSEQ = 3;"
                               "INSERT INTO QV_ORS VALUES ('DEM', 'DEMOREC', 3, 1140, 103, '_Ref_Icon', '.ico', "
                               "'ICON', '00000100010010');";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        exec(sample + r.sql);
        int32_t result = -9;
        const std::string out = runComponent("DEMOREC", result);
        ASSERT_EQ(result, 0) << out;
        const std::string rc = file("DEMOREC.RC");
        EXPECT_EQ(rc.find("X_DFTFUN.ICO") != std::string::npos, r.defaultIcon) << rc;
    }
}

/* A compound component's home script gathers its members' scripts when
** there is more than one member build; a member's script holds its own
** resources alone (one that included itself would never end), and every
** script preprocesses. The exchange vector holds one row per exchanged
** field, or one placeholder row; a system variable a command takes as a
** value is evaluated in a case of its own, once however often it stands. */
TEST_F(JobEdges, CompoundScriptsExchangeRowsAndEvaluationCases)
{
    struct Row {
        const char* what;
        const char* sql;
        const char* component;
        const char* folder;     /* "" a component that is no compound */
        const char* scripts[3]; /* scripts of the run, the home's last */
        int homeIncludes;       /* member includes in the home's script */
        const char* expected;   /* in the module's .C */
    };
    const char* suite3 = "INSERT INTO QV_OCM (XCMP_I, XCMCMP, XCMSEQ, XCMMEM) VALUES ('DEM', 'DEMOSUITE', 3, 'DEMOCUST');";
    const char* dates = "DELETE FROM QV_OCS WHERE XCSCMP = 'DEMOCOMP';"
                        "INSERT INTO QV_OCS (XCSP_I, XCSCMP, XCSSEQ, XCSTXT) VALUES "
                        "('DEM', 'DEMOCOMP', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
                        "('DEM', 'DEMOCOMP', 2, 'DEFINE_PTY NAME(TODAY) GET(GETDAY)'),"
                        "('DEM', 'DEMOCOMP', 3, 'PTYROUTINE NAME(GETDAY)'),"
                        "('DEM', 'DEMOCOMP', 4, 'DEFINE_MAP FOR(*OUTPUT) CLASS(#CUSTNAM) NAME(#PROPERTY)'),"
                        "('DEM', 'DEMOCOMP', 5, 'SET #PROPERTY VALUE(*DATE)'),"
                        "('DEM', 'DEMOCOMP', 6, 'SET #PROPERTY VALUE(*TIME)'),"
                        "('DEM', 'DEMOCOMP', 7, 'SET #PROPERTY VALUE(*DATE)'),"
                        "('DEM', 'DEMOCOMP', 8, 'ENDROUTINE'), ('DEM', 'DEMOCOMP', 9, 'END_COM');";
    const Row rows[] = {
        {"two members: one member build", "", "DEMOSUITE", "DEMOSUIT", {"00000001.RC", "DEMOSUIT.RC"}, 0, ""},
        {"three members: two member builds", suite3, "DEMOSUITE", "DEMOSUIT",
         {"00000001.RC", "00000002.RC", "DEMOSUIT.RC"}, 2, ""},
        {"no field exchanged", "", "DEMOREC", "", {"DEMOREC.RC"}, 0,
         "      {  ((X_USHORT)(0)),  ((X_SHORT)(V_NOT_AVAILABLE)) }  \r\n};"},
        {"a system variable twice and another once", dates, "DEMOCOMP", "", {"DEMOCOMP.RC"}, 0,
         "   case 2: \r\n      X_Vec_Set_from_SysVar (pX_Ids,pX_Pro,pX_Fun,pX_Fld, \r\n"
         "                V_SV_DATE,\"*DATE\"); \r\n      break; \r\n   case 3: \r\n"
         "      X_Vec_Set_from_SysVar (pX_Ids,pX_Pro,pX_Fun,pX_Fld, \r\n"
         "                V_SV_TIME,\"*TIME\"); \r\n      break; \r\n   default:"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (*r.sql)
            exec(r.sql);
        int32_t result = -9;
        const std::string out = runComponent(r.component, result, false);
        if (endedWith(out, result, ""))
            continue;
        const std::filesystem::path folder = sourceDir() / r.folder;
        size_t count = 0;
        while (count < 3 && r.scripts[count])
            ++count;
        for (size_t i = 0; i < count; ++i) {
            const std::string script = testsupport::readFile(folder / r.scripts[i]);
            int includes = 0;
            for (size_t at = 0; (at = script.find("#include \"0000000", at)) != std::string::npos; ++at)
                ++includes;
            EXPECT_EQ(includes, i + 1 == count ? r.homeIncludes : 0) << r.scripts[i] << "\n" << script;
            const std::string cpp = "cd '" + folder.string() + "' && cpp -P '" + r.scripts[i] + "' > /dev/null 2>&1";
            EXPECT_EQ(std::system(cpp.c_str()), 0) << r.scripts[i];
        }
        if (*r.expected) {
            const std::string module = std::string(r.component);
            EXPECT_NE(file(module + ".C").find(r.expected), std::string::npos) << file(module + ".C");
            EXPECT_EQ(gcc(module), "");
        }
    }
}

/* A built-in function program's tables of argument lists and of received
** lists are two tables of two names: the program compiles whichever it
** holds. */
TEST_F(JobEdges, ABuiltInFunctionProgramThatAlsoReceivesLists)
{
    struct Row {
        const char* what;
        const char* options;
        const char* listType; /* the type of the argument and of the return value */
        const char* receivedTable;
        const char* receivedData;
    };
    const Row rows[] = {
        {"lists as arguments and received", "*DIRECT *BUILTIN) RCV_LIST(#T5LIN", "L", "RCV_LIST_DEF", "RcvListData"},
        {"no list argument, a received list", "*DIRECT *BUILTIN) RCV_LIST(#T5LIN", "A", "LIST_DEF", "ListData"},
        {"no built-in function", "*DIRECT) RCV_LIST(#T5LIN", "L", "LIST_DEF", "ListData"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        exec(std::string("DELETE FROM QV_F47 WHERE X47BIF = 'T5_LISTS'; DELETE FROM QV_F48 WHERE X48BIF = 'T5_LISTS';"
                         "INSERT INTO QV_F47 VALUES ('T5_LISTS', 902, 1, 1, 'N', 'Lists', 'T5BIF');"
                         "INSERT INTO QV_F48 VALUES ") +
             (*r.listType == 'L' ? "('T5_LISTS', 'A', 1, 'R', 'L', 0, 0, '', 'T5LIN'), "
                                   "('T5_LISTS', 'R', 1, 'R', 'L', 0, 0, '', 'T5LOUT');"
                                 : "('T5_LISTS', 'A', 1, 'R', 'A', 10, 0, '*BLANK', 'T5NAME'), "
                                   "('T5_LISTS', 'R', 1, 'R', 'A', 10, 0, '*BLANK', 'T5NAME');") +
             "DELETE FROM QV_SRC WHERE SRCFMT = 'T5BIF'; DELETE FROM QV_F23 WHERE X23FMT = 'T5BIF';");
        addFunction("DEMOPRC", "T5BIF",
                    {std::string("FUNCTION OPTIONS(") + r.options + ")",
                     "DEFINE FIELD(#T5NAME) TYPE(*CHAR) LENGTH(10)",
                     "DEF_LIST NAME(#T5LIN) FIELDS(#T5NAME) TYPE(*WORKING) ENTRYS(50)",
                     "DEF_LIST NAME(#T5LOUT) FIELDS(#T5NAME) TYPE(*WORKING) ENTRYS(99)", "SELECTLIST NAMED(#T5LIN)",
                     "ADD_ENTRY TO_LIST(#T5LOUT)", "ENDSELECT", "RETURN"});
        int32_t result = -9;
        const std::string out = run("T5BIF", 'G', result);
        ASSERT_EQ(result, 0) << out;
        ASSERT_EQ(errors, 0) << out;
        const std::string pgm = file("T5BIF.PGM");
        const std::string table = r.receivedTable, data = r.receivedData;
        EXPECT_NE(pgm.find("static struct X_LIST " + table + "[] = {"), std::string::npos) << pgm;
        EXPECT_NE(pgm.find("#define RCV_LIST_STRUCT &(" + table + "[0])"), std::string::npos) << pgm;
        EXPECT_NE(pgm.find("RCV_ADD_List(pX_Ids,pX_Pro,pX_Fun,0," + data + ","), std::string::npos) << pgm;
        EXPECT_EQ(gentest::compileGeneratedC(sourceDir() / "T5BIF.PGM", "T5BIF", dir_), "");
    }
}

/* Every argument and return value of a built-in function program is a
** field of the program: the binding calls number them in turn over both
** tables, so one without its row in the field list would bind the next
** field in its place. */
TEST_F(JobEdges, BuiltInFunctionParametersAreFieldsOfTheProgram)
{
    struct Row {
        const char* what;
        const char* argument;
        const char* returned;
        const char* message; /* "" the program compiles */
        char kind = 'N';     /* the first argument's kind ('X' either: its field's type decides) */
        const char* second = ""; /* a second argument (numeric), "" none */
    };
    const Row rows[] = {
        {"both fields of the program", "T5IN", "T5OUT", ""},
        {"an argument the program does not hold", "T5MISS", "T5OUT",
         "DCM0401 F Field T5MISS is not defined in the function or the dictionary."},
        {"a return value the program does not hold", "T5IN", "T5GONE",
         "DCM0401 F Field T5GONE is not defined in the function or the dictionary."},
        {"an argument of either kind, then a numeric one", "T5IN", "T5OUT", "", 'X', "T5SEC"},
    };
    addFunction("DEMOPRC", "T5BIF",
                {"FUNCTION OPTIONS(*DIRECT *BUILTIN)", "DEFINE FIELD(#T5IN) TYPE(*DEC) LENGTH(7) DECIMALS(0)",
                 "DEFINE FIELD(#T5SEC) TYPE(*DEC) LENGTH(7) DECIMALS(0)",
                 "DEFINE FIELD(#T5OUT) TYPE(*DEC) LENGTH(7) DECIMALS(0)",
                 "CHANGE FIELD(#T5OUT) TO('#T5IN + #T5SEC + 1')", "RETURN"});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const bool second = *r.second != '\0';
        exec(std::string("DELETE FROM QV_F47 WHERE X47BIF = 'T5_ADD'; DELETE FROM QV_F48 WHERE X48BIF = 'T5_ADD';"
                         "INSERT INTO QV_F47 VALUES ('T5_ADD', 903, ") +
             (second ? "2" : "1") +
             ", 1, 'N', 'Add one', 'T5BIF');"
             "INSERT INTO QV_F48 VALUES ('T5_ADD', 'A', 1, 'R', '" + r.kind + "', 7, 0, '*ZERO', '" + r.argument +
             "'), ('T5_ADD', 'R', 1, 'R', 'N', 7, 0, '*ZERO', '" + r.returned + "')" +
             (second ? std::string(", ('T5_ADD', 'A', 2, 'O', 'N', 7, 0, '*ZERO', '") + r.second + "')" : "") +
             ";");
        errors = warnings = 0;
        int32_t result = -9;
        const std::string out = run("T5BIF", 'G', result);
        if (endedWith(out, result, r.message))
            continue;
        const std::string pgm = file("T5BIF.PGM");
        /* the field list holds the arguments, then the return value, each
           in its place: the binding calls take them in that order */
        const size_t in = pgm.find("         \"T5IN\",0,X_TYPE_PACKED,");
        const size_t out2 = pgm.find("      ,  \"T5OUT\",0,X_TYPE_PACKED,");
        EXPECT_NE(in, std::string::npos) << pgm;
        EXPECT_NE(out2, std::string::npos) << pgm;
        if (second) {
            const size_t sec = pgm.find("      ,  \"T5SEC\",0,X_TYPE_PACKED,");
            EXPECT_TRUE(in < sec && sec < out2) << pgm;
            const std::string c = file("T5BIF.C");
            EXPECT_NE(c.find("{ 1, TRUE,X_BIFPARM_EITHER,V_FIELD_T5IN,"), std::string::npos) << c;
        }
        const int arguments = second ? 2 : 1;
        for (int k = 0; k <= arguments; ++k)
            EXPECT_NE(pgm.find("BIF_ADD_Field(pX_Ids,pX_Pro,pX_Fun," + std::to_string(k) +
                               ",&(scX_Parm),X_Parm,&(argcNext),argc,argv," +
                               (k < arguments ? "X_PARM_BIF_VECTOR_ARGUMENT" : "X_PARM_BIF_VECTOR_RETURN_VALUE") + ");"),
                      std::string::npos)
                << k << "\n"
                << pgm;
        EXPECT_EQ(pgm.find("BIF_ADD_Field(pX_Ids,pX_Pro,pX_Fun," + std::to_string(arguments + 1) + ","),
                  std::string::npos)
            << pgm;
        EXPECT_EQ(gentest::compileGeneratedC(sourceDir() / "T5BIF.PGM", "T5BIF", dir_), "");
    }
}

/* The record services of DEMOXUC (samples/objlayer/55-crossupdate.sql)
** with cases added to its CrossUpdateCheck service (node 20): a case
** calls a SUBROUTINE of the component by its name in any case; one case
** number or one service twice, or a call of a subroutine the component
** does not define, end the job naming it. */
TEST_F(JobEdges, RecordServicesCallWhatTheComponentDefines)
{
    struct Row {
        const char* what;
        const char* sql;
        const char* message; /* "" the job ends clean */
        const char* call;    /* the call it writes */
    };
    const char* subroutine = "DELETE FROM QV_OCS WHERE XCSCMP = 'DEMOXUC';"
                             "INSERT INTO QV_OCS (XCSP_I, XCSCMP, XCSSEQ, XCSTXT) VALUES "
                             "('DEM', 'DEMOXUC', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
                             "('DEM', 'DEMOXUC', 2, 'SUBROUTINE NAME(DOIT)'),"
                             "('DEM', 'DEMOXUC', 3, 'CHANGE FIELD(#CUSTSTS) TO(''X'')'),"
                             "('DEM', 'DEMOXUC', 4, 'ENDROUTINE'), ('DEM', 'DEMOXUC', 5, 'END_COM');";
    /* a call in case 12 (node 21) of the routine named */
    auto call = [](const char* name) {
        return std::string("INSERT INTO QV_OBN (XBNP_I, XBNCMP, XBNNID, XBNPAR, XBNLST, XBNSEQ, XBNKND) VALUES "
                           "('DEM', 'DEMOXUC', 32, 21, 3, 2, 2301);"
                           "INSERT INTO QV_OBW (XBWP_I, XBWCMP, XBWNID, XBWWRD, XBWTYP, XBWNUM, XBWTXT) VALUES "
                           "('DEM', 'DEMOXUC', 32, 1, 'T', NULL, '") +
               name + "');";
    };
    const std::string secondCase12 =
        "INSERT INTO QV_OBN (XBNP_I, XBNCMP, XBNNID, XBNPAR, XBNLST, XBNSEQ, XBNKND) VALUES "
        "('DEM', 'DEMOXUC', 31, 20, 1, 3, 2300);"
        "INSERT INTO QV_OBW (XBWP_I, XBWCMP, XBWNID, XBWWRD, XBWTYP, XBWNUM, XBWTXT) VALUES "
        "('DEM', 'DEMOXUC', 31, 1, 'T', NULL, 'Again'), ('DEM', 'DEMOXUC', 31, 2, 'N', 12, NULL);";
    const std::string secondService = "INSERT INTO QV_OBN (XBNP_I, XBNCMP, XBNNID, XBNPAR, XBNLST, XBNSEQ, XBNKND) "
                                      "VALUES ('DEM', 'DEMOXUC', 33, 1, 1, 6, 2270);";
    const std::string rowsSql[] = {
        std::string(subroutine) + call("DOIT"),
        std::string(subroutine) + call("doit"),
        call("NOSUCH"),
        std::string(subroutine) + call("*PTY_X"),
        secondCase12,
        secondService,
        "UPDATE QV_OBW SET XBWTXT = 'NOSUCH' WHERE XBWCMP = 'DEMOXUC' AND XBWNID = 24 AND XBWWRD = 2;",
        "DELETE FROM QV_OBN WHERE XBNCMP = 'DEMOXUC' AND XBNNID = 25;"
        "DELETE FROM QV_OBW WHERE XBWCMP = 'DEMOXUC' AND XBWNID = 25;",
        std::string(subroutine) + call("DOIT") +
            "UPDATE QV_OBW SET XBWTXT = 'AccountDataOfTheCustomerAtTheBankBranch' WHERE XBWCMP = 'DEMOXUC' AND "
            "XBWTXT = 'AccountData';",
    };
    const Row rows[] = {
        {"a subroutine of the component", rowsSql[0].c_str(), "", "sResult = Subroutine_DOIT( FUNCTION_STD_PARMS );"},
        {"its name in lower case", rowsSql[1].c_str(), "", "sResult = Subroutine_DOIT( FUNCTION_STD_PARMS );"},
        {"no such subroutine", rowsSql[2].c_str(),
         "DCM9992 F Service CrossUpdateCheck case 12 calls NOSUCH: no SUBROUTINE of that name", ""},
        {"a component routine's name", rowsSql[3].c_str(),
         "DCM9992 F Service CrossUpdateCheck case 12 calls *PTY_X: no SUBROUTINE of that name", ""},
        {"case 12 twice", rowsSql[4].c_str(), "DCM9992 F Service CrossUpdateCheck has case 12 twice", ""},
        {"the service twice", rowsSql[5].c_str(), "DCM9992 F Service CrossUpdateCheck is described twice", ""},
        /* the conflict is reported only when both key lists compare */
        {"a key naming no field of its record", rowsSql[6].c_str(),
         "DCM9992 F Service CrossUpdateCheck case 12 key AccountData.NOSUCH names no field", ""},
        {"a key list of no entry", rowsSql[7].c_str(),
         "DCM9992 F Service CrossUpdateCheck case 12 key (none) names no field", ""},
        /* the dispatch record's instance variables are declared whatever
           the length of its name (here 39 characters) */
        {"a record of a long name", rowsSql[8].c_str(), "",
         "struct X_DDR_AccountDataOfTheCustomerAtTheBankBranch fDataRec_DDR_AccountDataOfTheCustomerAtTheBankBranch;"},
    };
    const std::string sample =
        testsupport::readFile(std::filesystem::path(DQOV_SOURCE_DIR) / "samples" / "objlayer" / "55-crossupdate.sql");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        exec(sample + r.sql);
        int32_t result = -9;
        const std::string out = runComponent("DEMOXUC", result);
        if (endedWith(out, result, r.message))
            continue;
        const std::string c = file("DEMOXUC.C") + file("DEMOXUC.STG");
        EXPECT_NE(c.find(r.call), std::string::npos) << c;
        EXPECT_EQ(gcc("DEMOXUC"), "");
        EXPECT_EQ(mcs("DEMOXUC"), "");
    }
}

/* A verification hands its message number to the run time as an unsigned
** context word: 0 to 2,147,483,647 are written as stored, a negative one
** (which the word would carry as another number) ends the job naming its
** service, case and number. */
TEST_F(JobEdges, VerificationsReportTheirMessageNumbers)
{
    struct Row {
        long number;
        const char* message;  /* "" the job ends clean */
        const char* expected; /* in the routine */
    };
    const Row rows[] = {
        {0, "", "         /* Verify TotalAndStatus(0) */"},
        {15, "", "            X_ULONG    aulContexts[] = { 1, 15 };"},
        {2147483647, "", "            X_ULONG    aulContexts[] = { 1, 2147483647 };"},
        {-1, "Verify case 22 verification: message number -1", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.number);
        exec("UPDATE QV_OBW SET XBWNUM = " + std::to_string(r.number) +
             " WHERE XBWCMP = 'DEMOBOM' AND XBWNID = 46 AND XBWWRD = 2;");
        int32_t result = -9;
        const std::string out = runComponent("DEMOBOM", result, false);
        if (endedWith(out, result, r.message))
            continue;
        const std::string c = file("DEMOBOM.C");
        EXPECT_NE(c.find(r.expected), std::string::npos) << c;
        EXPECT_EQ(gcc("DEMOBOM"), "");
    }
}

/* A SELECT_SQL loop with a connection of its own to a file of another
** database opens it with the file's connection data in C; C#'s run time
** has no such connection, so a C# set ends the job naming the command and
** the keyword. A file of this database needs no connection in either. */
TEST_F(JobEdges, ASelectSqlLoopConnectsToTheDatabaseOfItsFile)
{
    struct Row {
        const char* what;
        const char* function;
        const char* connect;
        bool csharp;
        const char* message;  /* "" the job ends clean */
        const char* expected; /* in the .C, "" none */
        bool connection;      /* the .C opens a connection */
    };
    const Row rows[] = {
        {"another database, C", "BZCON1", "*YES", false, "",
         "X_Locate_Database_Connect( pX_Ids, pX_Pro, pX_Fun, \"SALES\\x22\"\"DB\\x5C\"\"1\" );", true},
        {"another database, C#", "BZCON2", "*YES", true, "CONNECT(*YES) to the database of file BZPRODS", "", false},
        {"no connection of its own, C#", "BZCON3", "*NO", true, "", "", false},
    };
    exec("UPDATE QV_F27 SET X27EXF = 'X' WHERE X27PFL = 'BZPRODS';"
         "INSERT INTO QV_FOF VALUES ('DEM', 'BZPRODS', 'DEMLIB', 'SALES\"DB\\1', 'PGSQL');");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        addFunction("DEMOBIZ", r.function,
                    {"FUNCTION OPTIONS(*DIRECT)",
                     std::string("SELECT_SQL FIELDS(#BZPROD #BZSTOCK) FROM_FILES((BZPRODS P)) "
                                 "WHERE('P.BZSTOCK < 10') CONNECT(") +
                         r.connect + ")",
                     "CHANGE FIELD(#BZSTOCK) TO('#BZSTOCK + 1')", "ENDSELECT", "RETURN"});
        errors = warnings = 0;
        int32_t result = -9;
        const std::string out = RunToolsJob(sys, "DEMOBIZ", r.function, 'G', errors, warnings, result, r.csharp);
        if (endedWith(out, result, r.message))
            continue;
        const std::string c = file(std::string(r.function) + ".C");
        EXPECT_EQ(c.find("X_Locate_Database_Connect") != std::string::npos, r.connection) << c;
        if (*r.expected) {
            EXPECT_NE(c.find(r.expected), std::string::npos) << c;
        }
        EXPECT_EQ(gcc(r.function), "");
        if (r.csharp) {
            EXPECT_EQ(mcs(r.function), "");
        }
    }
}

/* A resource of a component is written to a file of its own in the
** partition's source folder, named by the component, its kind text, its
** number and its extension, and listed in the resource script under its
** keyword. A kind text or an extension that cannot name one file there (a
** path, a character no file name holds), a file that would be a generated
** file or another resource's, and a keyword that is no name of the script
** end the job naming the component and the value, and nothing is
** generated or written elsewhere; the others are written whole (data of
** 20,000 bytes, a kind text of 70 characters) into a script the resource
** compiler reads. */
TEST_F(JobEdges, AResourceIsWrittenToAFileOfItsOwn)
{
    /* a bitmap of one pixel, which the resource compiler takes */
    const std::string bmp = "424D3A0000000000000036000000280000000100000001000000010018000000000004000000130B0000130B"
                            "000000000000000000000000FF00";
    const std::string kind70 = "_" + std::string(69, 'K');
    std::string hex20000;
    for (int i = 0; i < 20000; ++i) {
        static const char digits[] = "0123456789ABCDEF";
        hex20000 += digits[(i % 251) >> 4];
        hex20000 += digits[(i % 251) & 15];
    }
    const auto row = [](int sequence, int type, int identifier, const std::string& kind, const std::string& extension,
                        const std::string& keyword, const std::string& hex) {
        return "('DEM', 'DEMOREC', " + std::to_string(sequence) + ", " + std::to_string(type) + ", " +
               std::to_string(identifier) + ", " + kind + ", " + extension + ", " + keyword + ", '" + hex + "')";
    };
    struct Row {
        const char* what;
        std::string rows;    /* the component's resources */
        std::string refusal; /* the finding the job ends with; "" written */
    };
    const Row rows[] = {
        {"a kind text and an extension that climb out of the folder",
         row(1, 1140, 103, "'\\..\\..\\..\\SOURCE\\x'", "'\\..\\FUN00001.S'", "'ICON'", bmp),
         "Resource kind text \"\\..\\..\\..\\SOURCE\\x\" cannot be written into a file name of component DEMOREC"},
        {"a double quote in the kind text", row(1, 1140, 103, "'_Ref\"Ic'", "'.ico'", "'ICON'", bmp),
         "Resource kind text \"_Ref\"Ic\" cannot be written into a file name of component DEMOREC"},
        {"a path in the extension", row(1, 1130, 101, "'_K'", "'/../x'", "'BITMAP'", bmp),
         "Resource extension \"/../x\" cannot be written into a file name of component DEMOREC"},
        {"a type library named as the generated C source", row(1, 1400, 1, "'_T'", "'.C'", "'TYPELIB'", "00"),
         "The resource file DEMOREC.C of component DEMOREC would be the generated file DEMOREC.C as well"},
        {"an icon with the extension of a generated set", row(1, 1140, 103, "'_Ref_Icon'", "'.stg'", "'ICON'", bmp),
         "The resource file DEMOREC_Ref_Icon_1.stg of component DEMOREC would be a file of the generated set (.STG) "
         "as well"},
        {"two type libraries", row(1, 1400, 1, "''", "''", "''", "00") + ", " + row(2, 1400, 2, "''", "''", "''", "01"),
         "The resource file DEMOREC.TLB of component DEMOREC would be the file of resource 1 (type 1400) as well"},
        {"a keyword that holds a line end",
         row(1, 1130, 101, "'_K'", "'.bmp'", "'BITMAP' || char(10) || '999 ICON \"x.ico\"'", bmp),
         "cannot be written into the resource script of DEMOREC"},
        {"a character beyond ASCII in the kind text", row(1, 1130, 101, "'_Caf\xE9'", "'.bmp'", "'BITMAP'", bmp),
         "Resource kind text \"_Caf"},
        {"a file whose path is longer than a path", row(1, 1130, 101, "'_" + std::string(229, 'K') + "'", "'.bmp'",
                                                        "'BITMAP'", bmp),
         "Resource file name \"DEMOREC_KKKK"},
        {"a keyword with a quote", row(1, 1130, 101, "'_K'", "'.bmp'", "'BIT\"MAP'", bmp),
         "Resource keyword \"BIT\"MAP\" cannot be written into the resource script of DEMOREC"},
        {"a kind text without a keyword, data of 20,000 bytes and a kind text of 70 characters",
         row(1, 1130, 101, "'_K'", "'.bmp'", "''", bmp) + ", " + row(2, 1400, 1, "''", "''", "''", hex20000) + ", " +
             row(3, 1130, 103, "'" + kind70 + "'", "'.bmp'", "'BITMAP'", bmp),
         ""},
    };
    const std::filesystem::path skeleton = dir_ / "root" / "X_VELMO" / "SOURCE" / "FUN00001.S";
    const std::string skeletonText = testsupport::readFile(skeleton);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        for (const auto& entry : std::filesystem::directory_iterator(sourceDir()))
            if (entry.path().filename().string().rfind("DEMOREC", 0) == 0)
                std::filesystem::remove_all(entry.path());
        exec("DELETE FROM QV_ORS WHERE XRSCMP = 'DEMOREC'; INSERT INTO QV_ORS VALUES " + r.rows + ";");
        int32_t result = -9;
        const std::string out = runComponent("DEMOREC", result);
        EXPECT_EQ(testsupport::readFile(skeleton), skeletonText) << "the main skeleton stays as it was";
        if (!r.refusal.empty()) {
            EXPECT_EQ(result, 0) << out;
            EXPECT_GT(errors, 0) << out;
            EXPECT_NE(out.find(r.refusal), std::string::npos) << out;
            for (const char* generated : {"DEMOREC.C", "DEMOREC.RC", "DEMOREC.TLB"})
                EXPECT_FALSE(std::filesystem::exists(sourceDir() / generated)) << generated;
            continue;
        }
        ASSERT_EQ(result, 0) << out;
        ASSERT_EQ(errors, 0) << out;
        const std::string rc = file("DEMOREC.RC");
        /* the keyword of the type when the resource gives none */
        EXPECT_NE(rc.find("     101   BITMAP   \"C:\\\\X_VELMO\\\\X_DEM\\\\SOURCE\\\\DEMOREC_K_1.bmp\" "), std::string::npos)
            << rc;
        EXPECT_NE(rc.find("     1   TYPELIB   \"C:\\\\X_VELMO\\\\X_DEM\\\\SOURCE\\\\DEMOREC.TLB\" "), std::string::npos) << rc;
        EXPECT_NE(rc.find("     103   BITMAP   \"C:\\\\X_VELMO\\\\X_DEM\\\\SOURCE\\\\DEMOREC" + kind70 + "_3.bmp\" "),
                  std::string::npos)
            << rc;
        /* the data whole: its 20,000 bytes as stored */
        const std::string library = file("DEMOREC.TLB");
        ASSERT_EQ(library.size(), 20000u);
        for (size_t i = 0; i < library.size(); ++i)
            ASSERT_EQ(static_cast<unsigned char>(library[i]), i % 251) << i;
        EXPECT_EQ(file("DEMOREC" + kind70 + "_3.bmp").size(), 58u);
        EXPECT_EQ(windres("DEMOREC"), "");
        EXPECT_EQ(gcc("DEMOREC"), "");
        EXPECT_EQ(mcs("DEMOREC"), "");
    }
}

/* Every member of a data record of a component's description names a field
** of the dictionary (or of the component): a member whose field is not
** there would leave the record without it, its value lost to every
** service that moves the record, so the check names the record and the
** field and nothing is generated. */
TEST_F(JobEdges, AMemberOfADataRecordIsAFieldOfTheDictionary)
{
    struct Row {
        const char* what;
        const char* sql;
        const char* message; /* "" the job ends clean */
    };
    const Row rows[] = {
        {"a document record's member", "UPDATE QV_OBW SET XBWTXT = 'NOSUCHFLD' WHERE XBWCMP = 'DEMOREC' AND "
                                       "XBWNID = 9 AND XBWWRD = 1",
         "PRC1424 F Record OrderData of the component's description holds field NOSUCHFLD, which is not in the field "
         "dictionary; the record cannot be generated without it."},
        {"a proxy record's member of a name longer than a field's",
         "UPDATE QV_OBW SET XBWTXT = 'CUSTOMERNUMBER' WHERE XBWCMP = 'DEMOREC' AND XBWNID = 4 AND XBWWRD = 1",
         "PRC1424 F Record OrderProxy of the component's description holds field CUSTOMERNUMBER, which is not in the "
         "field dictionary; the record cannot be generated without it."},
        {"the sample's members, every one a field", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        int32_t result = -9;
        const std::string out = runOnSample(r.sql, result, false);
        if (endedWith(out, result, r.message)) {
            EXPECT_FALSE(std::filesystem::exists(sourceDir() / "DEMOREC.C"));
            continue;
        }
        EXPECT_NE(file("DEMOREC.C").find("X_Fld_DDR_OrderData[]"), std::string::npos);
        EXPECT_EQ(gcc("DEMOREC"), "");
    }
}

/* The description of DEMOREC changed at its edges. Each table, record
** member and routine is defined once and named by what points at it, or
** the job ends naming what would be defined twice or missing:
** - a field listed twice in a record would be two members of one name;
** - two documents of one number, an attribute data field and a join of one
**   number, two proxy-server links would define one table twice;
** - a record of a document must hold the fields of its identifier record,
**   whose copy and comparison routines move them as its members;
** - a document holds one record of each kind: the entries and the routines
**   are those of one.
** The identifier record current for a relation's records is its own, a
** specialization's else the enclosing one; after an association, the
** enclosing document's is current again. So RushProxy (record 31) of the
** specialization RushOrder placed after the association OrderLines, that
** has an identifier record of its own, keeps the DII routines of Order's
** identifier OrderId, and its entry names them. */
TEST_F(JobEdges, ADescriptionDefinesEachTableMemberAndRoutineOnce)
{
    struct Row {
        const char* what;
        const char* sql;
        const char* message;             /* "" the job ends clean */
        std::vector<std::string> cLines; /* lines the clean job writes into DEMOREC.C */
    };
    const Row rows[] = {
        {"a field listed twice in a record",
         "INSERT INTO QV_OBN VALUES ('DEM','DEMOREC',60,3,5,3,1400);"
         "INSERT INTO QV_OBW VALUES ('DEM','DEMOREC',60,1,'T',NULL,'CUSTNO')",
         "DCM9992 F Record OrderProxy lists field CUSTNO twice",
         {}},
        {"two documents of one number",
         "INSERT INTO QV_OBN VALUES ('DEM','DEMOREC',80,1,1,9,1100);"
         "INSERT INTO QV_OBW VALUES ('DEM','DEMOREC',80,1,'T',NULL,'Order2'),('DEM','DEMOREC',80,2,'T',NULL,'Second'),"
         "('DEM','DEMOREC',80,3,'N',5,NULL)",
         "DCM9992 F document Order and document Order2 both define X_BomDocument_5",
         {}},
        {"an attribute join numbered as an attribute data field",
         "INSERT INTO QV_OBN VALUES ('DEM','DEMOREC',81,2,6,2,1121);"
         "INSERT INTO QV_OBW VALUES ('DEM','DEMOREC',81,1,'T',NULL,'JoinAttr'),"
         "('DEM','DEMOREC',81,2,'T',NULL,'A join'),('DEM','DEMOREC',81,3,'N',8,NULL)",
         "DCM9992 F attribute Discount and join JoinAttr both define X_BomAttribute_8",
         {}},
        {"two proxy-server links",
         "INSERT INTO QV_OBN VALUES ('DEM','DEMOREC',82,1,1,10,1050);"
         "INSERT INTO QV_OBW VALUES ('DEM','DEMOREC',82,1,'N',3,NULL)",
         "DCM9992 F link to member 2 and link to member 3 both define X_BomLinkProxyServer",
         {}},
        {"an identifier field the proxy record lacks",
         "INSERT INTO QV_OBN VALUES ('DEM','DEMOREC',61,15,5,2,1400);"
         "INSERT INTO QV_OBW VALUES ('DEM','DEMOREC',61,1,'T',NULL,'CREDIT')",
         "DCM9992 F Record OrderProxy lacks field CREDIT of its identifier OrderId",
         {}},
        {"two identifier records in one document",
         "INSERT INTO QV_OBN VALUES ('DEM','DEMOREC',64,2,12,4,1330),('DEM','DEMOREC',65,64,5,1,1400);"
         "INSERT INTO QV_OBW VALUES ('DEM','DEMOREC',64,1,'T',NULL,'OrderAltId'),('DEM','DEMOREC',64,2,'N',14,NULL),"
         "('DEM','DEMOREC',65,1,'T',NULL,'CUSTNO')",
         "DCM9992 F Order has two records of one kind: OrderId and OrderAltId",
         {}},
        {"a specialization after an association with an identifier record",
         "UPDATE QV_OBN SET XBNSEQ=2 WHERE XBNCMP='DEMOREC' AND XBNNID=24;"
         "UPDATE QV_OBN SET XBNSEQ=1 WHERE XBNCMP='DEMOREC' AND XBNNID=19;"
         "INSERT INTO QV_OBN VALUES ('DEM','DEMOREC',62,19,10,2,1330),('DEM','DEMOREC',63,62,5,1,1400);"
         "INSERT INTO QV_OBW VALUES ('DEM','DEMOREC',62,1,'T',NULL,'LineId'),('DEM','DEMOREC',62,2,'N',22,NULL),"
         "('DEM','DEMOREC',63,1,'T',NULL,'CUSTNO')",
         "",
         {"void X_BOM_Copy_DII_PR_31_DEMOREC( const void * pvRec1, const void * pvRec2)",
          "void X_BOM_Copy_IDI_PR_31_DEMOREC( const void * pvRec1, const void * pvRec2)",
          "X_BOOL X_BOM_IsEqual_DDI_PR_31_DEMOREC( const void * pvRec1, const void * pvRec2)",
          "X_BOM_Copy_DII_PR_31_DEMOREC,",
          "void X_BOM_Copy_DII_PR_21_DEMOREC( const void * pvRec1, const void * pvRec2)",
          "void X_BOM_Copy_DDD_IR_22_DEMOREC( const void * pvRec1, const void * pvRec2)"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        int32_t result = -9;
        const std::string out = runOnSample(r.sql, result);
        if (endedWith(out, result, r.message)) {
            EXPECT_FALSE(std::filesystem::exists(sourceDir() / "DEMOREC.C"));
            continue;
        }
        const std::string c = file("DEMOREC.C");
        for (const std::string& l : r.cLines)
            EXPECT_NE(c.find(l), std::string::npos) << l;
        EXPECT_EQ(gcc("DEMOREC"), "");
        EXPECT_EQ(mcs("DEMOREC"), "");
    }
}

/* A USE of a built-in function that a ZOPH function implements hands the
** run time its default tables, which describe at most 50 arguments and 50
** return values: a definition of more is refused at the USE's line (the
** program would read past the table); one of 50 of each is written with a
** table of 50 rows and the count 50. */
TEST_F(JobEdges, TheDefaultTablesOfABuiltInFunctionHoldWhatItIsGiven)
{
    struct Row {
        int arguments, returns;
        const char* message; /* "" the program compiles */
    };
    const Row rows[] = {
        {51, 1,
         "PRC1023 F Line 39 USE: A limit was reached: built-in function DEM_IO_LINES has 51 arguments and 1 return "
         "values, more than the 50 described."},
        {1, 60,
         "PRC1023 F Line 39 USE: A limit was reached: built-in function DEM_IO_LINES has 1 arguments and 60 return "
         "values, more than the 50 described."},
        {50, 50, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.arguments) + " " + std::to_string(r.returns));
        exec("UPDATE QV_F47 SET X47ARG = " + std::to_string(r.arguments) + ", X47RET = " + std::to_string(r.returns) +
             " WHERE X47BIF = 'DEM_IO_LINES'");
        P3109_ProcessDefinitions() = GEN_PROCESS_DEFINITIONS{};
        errors = warnings = 0;
        int32_t result = -9;
        const std::string out = run("CSFLOW", 'G', result, "DEMOCS");
        if (endedWith(out, result, r.message))
            continue;
        const std::string c = file("CSFLOW.C");
        const size_t table = c.find("static struct _X_ZOPH_BIF_DEFAULT XZOPHArgDefaults[] = {");
        ASSERT_NE(table, std::string::npos) << c;
        const std::string rowsText = c.substr(table, c.find("};", table) - table);
        EXPECT_EQ(std::count(rowsText.begin(), rowsText.end(), '\n') - 1, 50) << rowsText;
        EXPECT_NE(c.find("sNumberOf = ((X_SHORT) 50);"), std::string::npos);
        EXPECT_EQ(c.find("sNumberOf = ((X_SHORT) 51);"), std::string::npos);
        EXPECT_EQ(gcc("CSFLOW"), "");
    }
}

/* A language of the partition is named by at most four characters in the
** language table: a longer code would be cut, and two languages that
** differ after the fourth would become one. It is refused naming the code,
** by every job that uses the table (the table is loaded once for the
** process); a code of four characters is a language of its own. */
TEST_F(JobEdges, ALanguageCodeIsHeldWhole)
{
    exec("INSERT INTO QV_F60 (X60P_I, X60PLN, X60DBC, X60RLT, X60KLG, X60CHR, X60DLN) VALUES "
         "('DEM', 'FRAN1', 'N', 'N', 'French one', '1147 1252 ', 'N'),"
         "('DEM', 'FRAN2', 'N', 'N', 'French two', '1147 1252 ', 'N')");
    P3109_ProcessDefinitions() = GEN_PROCESS_DEFINITIONS{};
    for (int job = 1; job <= 2; ++job) {
        SCOPED_TRACE(job);
        errors = warnings = 0;
        int32_t result = -9;
        const std::string out = run("DEMOMIN", 'G', result);
        EXPECT_GT(errors, 0) << out;
        for (const char* code : {"FRAN1", "FRAN2"})
            EXPECT_NE(out.find(std::string("Language code \"") + code +
                               "\" cannot be written into the language table (4 characters)"),
                      std::string::npos)
                << out;
        EXPECT_FALSE(std::filesystem::exists(sourceDir() / "DEMOMIN.C"));
    }
    exec("UPDATE QV_F60 SET X60PLN = 'FRA' WHERE X60PLN = 'FRAN1'; DELETE FROM QV_F60 WHERE X60PLN = 'FRAN2'");
    P3109_ProcessDefinitions() = GEN_PROCESS_DEFINITIONS{};
    errors = warnings = 0;
    int32_t result = -9;
    const std::string out = run("DEMOMIN", 'G', result);
    ASSERT_EQ(errors, 0) << out;
    EXPECT_NE(file("DEMOMIN.TXT").find(std::string("FRA\0", 4)), std::string::npos);
    EXPECT_EQ(gcc("DEMOMIN"), "");
}

/* A built-in function of a user DLL is called by "X_", the DLL's name and
** the entry's name (x_usedll.dat): a name that makes no C identifier (a
** hyphen, a name longer than 32 characters, cut when read) and two DLL
** and entry names that make one routine are refused at the USE naming the
** DLL and the entry; a function that calls no user DLL is written with
** the prototypes of the routines that are identifiers, and compiles. */
TEST_F(JobEdges, AUserDllEntryIsCalledByARoutineOfItsOwn)
{
    struct Row {
        const char* what;
        std::string file;    /* x_usedll.dat */
        std::string message; /* at the USE of BZCALLS; "" generated */
    };
    const std::filesystem::path dat = dir_ / "root" / "X_VELMO" / "SOURCE" / "x_usedll.dat";
    const std::string sample = testsupport::readFile(dat);
    const std::string entries = "ENTNAM=ROUNDCUR\nENTALS=ROUND\nENTNAM=TRUNCCUR\nENTALS=TRUNC\n";
    const std::string long33 = "BZMONEY" + std::string(26, 'X');
    const Row rows[] = {
        {"a hyphen in the DLL's name", "DLLNAM=BZ-MONEY\nDLLALS=MONEY\n" + entries,
         "User DLL entry \"DLL BZ-MONEY entry ROUNDCUR\" cannot be written into a C routine name (x_usedll.dat)"},
        {"a DLL's name of 33 characters", "DLLNAM=" + long33 + "\nDLLALS=MONEY\n" + entries,
         "User DLL entry \"DLL " + long33.substr(0, 32) +
             " entry ROUNDCUR\" cannot be written into a C routine name (x_usedll.dat)"},
        {"another DLL and entry that make the same routine",
         sample + "DLLNAM=BZ\nDLLALS=B2\nENTNAM=MONEYROUNDCUR\nENTALS=R2\n",
         "The names DLL BZ entry MONEYROUNDCUR and DLL BZMONEY entry ROUNDCUR both become the identifier "
         "X_BZMONEYROUNDCUR"},
        {"the sample's file", sample, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        testsupport::writeFile(dat, r.file);
        errors = warnings = 0;
        int32_t result = -9;
        std::string out = run("BZCALLS", 'G', result, "DEMOBIZ");
        if (!endedWith(out, result, r.message.c_str()))
            EXPECT_EQ(gcc("BZCALLS"), "");
        /* a function without user DLLs is written, its header with the
           prototypes of the entries that are identifiers */
        errors = warnings = 0;
        out = run("DEMOMIN", 'G', result);
        ASSERT_EQ(errors, 0) << out;
        EXPECT_EQ(gcc("DEMOMIN"), "");
        const std::string header = file("DEMOMIN.H");
        EXPECT_EQ(header.find("BZ-MONEY"), std::string::npos) << header;
    }
}

}  // namespace
}  // namespace gencore_test
