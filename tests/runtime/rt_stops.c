/*
** rt_stops.c: the routines of the run-time interface that generated
** programs call and the test run time gives no meaning: file keys and
** commits (rt_files.c holds the files themselves), panels, calls of other functions and programs,
** submitted jobs, exchanged lists and data structures, remembered values,
** KEEP_LAST tracking, memory of built-in functions and the binary and
** short-character services. Each stops the run with a message naming it,
** so that a test never runs past a call whose effect it does not see.
*/
#include "rt.h"

/* Every parameter in this file is cast to void only to keep unused-parameter warnings quiet. No
   argument is read, so a null or stale pointer passed here has no effect before the stop. */
void X_Check_Database_SSN(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_DBM *pX_DBM, X_BOOL fConnection, struct X_CONNECT_DATABASE *pConnection)
{
    (void)a1, (void)a2, (void)a3, (void)pX_DBM, (void)fConnection, (void)pConnection;
    /* The text passed to RT_NotHere must be the function's own name: it is the only thing the stop
       message gives about which call the test reached. A stub copied from this one needs its text
       changed too. */
    RT_NotHere("X_Check_Database_SSN");
}

/* pchPhysical is neither read nor written, so the caller's buffer keeps whatever it held. */
void X_Check_File_Redirected(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_DBM *pX_DBM, X_PCHAR pchPhysical)
{
    (void)a1, (void)a2, (void)a3, (void)pX_DBM, (void)pchPhysical;
    RT_NotHere("X_Check_File_Redirected");
}

void X_Check_Key_Count(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_FLD *a4, struct X_DBM *pX_DBM, X_SHORT sCountField)
{
    (void)a1, (void)a2, (void)a3, (void)a4, (void)pX_DBM, (void)sCountField;
    RT_NotHere("X_Check_Key_Count");
}

/* X_CHECK_ARGUMENTS must expand to the seven trailing parameters cast below, chIn through
   pchResult. A change to that macro's parameter names has to be mirrored in each check stub here
   (this one, X_Complex_Logic_Check and X_Date_Check). */
void X_Code_File_Check_2(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_DBM *pX_DBM, const char *pszFile, const char *pszField, X_SHORT scKeys, X_PSHORT psKeys, X_CHECK_ARGUMENTS)
{
    (void)a1, (void)a2, (void)a3, (void)pX_DBM, (void)pszFile, (void)pszField, (void)scKeys, (void)psKeys, (void)chIn, (void)chOut, (void)pszMsgId, (void)pszMsgFile, (void)scSubstitutions, (void)psSubstitutions, (void)pchResult;
    RT_NotHere("X_Code_File_Check_2");
}

X_LONG X_Commit_DBMS(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_DBM *pX_DBM)
{
    (void)a1, (void)a2, (void)a3, (void)pX_DBM;
    RT_NotHere("X_Commit_DBMS");
    /* The 0 exists only because the return type is X_LONG. It gives the function a value on every
       path the compiler sees. */
    return 0;
}

/* scParms counts the entries of psParms, but neither is read, so a count that does not match the
   array is harmless here. */
void X_Complex_Logic_Check(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_FLD *a4, X_SHORT sField, const char *pszProgram, X_SHORT scParms, const X_SHORT *psParms, X_CHECK_ARGUMENTS)
{
    (void)a1, (void)a2, (void)a3, (void)a4, (void)sField, (void)pszProgram, (void)scParms, (void)psParms, (void)chIn, (void)chOut, (void)pszMsgId, (void)pszMsgFile, (void)scSubstitutions, (void)psSubstitutions, (void)pchResult;
    RT_NotHere("X_Complex_Logic_Check");
}

/* No key field in a4 is filled, so nothing computed here can reach the field vector. */
void X_Compute_Keys(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_FLD *a4, struct X_DBM *pX_DBM)
{
    (void)a1, (void)a2, (void)a3, (void)a4, (void)pX_DBM;
    RT_NotHere("X_Compute_Keys");
}

/* Both commit routines (X_Commit_DBMS and this one) stop, as do both rollback routines, so a test
   reaches no form of commit or rollback without a stop. */
X_LONG X_DBM_Commit(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_DBM *pX_DBM)
{
    (void)a1, (void)a2, (void)a3, (void)pX_DBM;
    RT_NotHere("X_DBM_Commit");
    return 0;
}

X_LONG X_DBM_Rollback(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_DBM *pX_DBM)
{
    (void)a1, (void)a2, (void)a3, (void)pX_DBM;
    RT_NotHere("X_DBM_Rollback");
    return 0;
}

/* lFrom and lTo are never compared with the field sField, and pchResult is left as the caller set
   it. */
void X_Date_Check(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_FLD *a4, X_SHORT sField, const char *pszFormat, X_LONG lFrom, X_LONG lTo, X_CHECK_ARGUMENTS)
{
    (void)a1, (void)a2, (void)a3, (void)a4, (void)sField, (void)pszFormat, (void)lFrom, (void)lTo, (void)chIn, (void)chOut, (void)pszMsgId, (void)pszMsgFile, (void)scSubstitutions, (void)psSubstitutions, (void)pchResult;
    RT_NotHere("X_Date_Check");
}

/* X_Store_Last, X_Search_Last and this routine all stop, so the pLast structure is never filled,
   searched or freed in the test run time. */
void X_Free_Last(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_FLD *a4, struct X_KEEP_LAST *pLast, X_SHORT sKeys, X_PVOID pvKeys, X_SHORT sData, X_PVOID pvData)
{
    (void)a1, (void)a2, (void)a3, (void)a4, (void)pLast, (void)sKeys, (void)pvKeys, (void)sData, (void)pvData;
    RT_NotHere("X_Free_Last");
}

/* chDirection, sOperation and sReturnCode are not looked at, so no trigger information is passed
   in either direction. */
void X_Handle_Trigger_Info(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, X_CHAR chDirection, struct X_FLD *a4, X_SHORT sList, struct X_LIST *a5, X_SHORT sOperation, X_SHORT sReturnCode, X_SHORT scParms, struct X_PARM *a6)
{
    (void)a1, (void)a2, (void)a3, (void)chDirection, (void)a4, (void)sList, (void)a5, (void)sOperation, (void)sReturnCode, (void)scParms, (void)a6;
    RT_NotHere("X_Handle_Trigger_Info");
}

/* The X_PDF_Execute routines take their parameter count as X_LONG, not the X_SHORT counts used
   elsewhere here. Since neither the count nor pParms is read, any value reaches the stop. */
void X_PDF_Execute_Function(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, const char *pszFunction, X_LONG scParms, struct X_PARM *pParms)
{
    (void)a1, (void)a2, (void)a3, (void)pszFunction, (void)scParms, (void)pParms;
    RT_NotHere("X_PDF_Execute_Function");
}

void X_PDF_Execute_Process(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, const char *pszProcess, const char *pszFunction, X_LONG scParms, struct X_PARM *pParms)
{
    (void)a1, (void)a2, (void)a3, (void)pszProcess, (void)pszFunction, (void)scParms, (void)pParms;
    RT_NotHere("X_PDF_Execute_Process");
}

/* X_Register_Bif_Parameters in rt_program.c accepts a built-in function's parameters, but running
   a user built-in function comes here and stops. */
void X_PDF_Execute_User_BIF(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_BIF *pBif, X_CHAR chFlag, struct X_FLD *pX_Fld, struct X_LIST *pX_List, X_SHORT sArguments, X_SHORT *psArguments, X_SHORT sReturns, X_SHORT *psReturns)
{
    (void)a1, (void)a2, (void)a3, (void)pBif, (void)chFlag, (void)pX_Fld, (void)pX_List, (void)sArguments, (void)psArguments, (void)sReturns, (void)psReturns;
    RT_NotHere("X_PDF_Execute_User_BIF");
}

/* This routine and X_PDF_Switch_To_Web_UIM_DLL mirror each other. The switch takes the module
   handle and function pointer by address, this one by value, and neither touches them. */
void X_PDF_Restore_Original_UIM_DLL(struct X_IDS *a1, X_CHAR chExecutionState, X_MODULEHANDLE a2, PFNUIMVOIDFUNCTION a3)
{
    (void)a1, (void)chExecutionState, (void)a2, (void)a3;
    RT_NotHere("X_PDF_Restore_Original_UIM_DLL");
}

/* The arguments after a4 are never read and no va_list is opened, so their number and types do not
   matter here. */
void X_PDF_Submit_Process(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, const char *pszProcess, const char *pszFunction, const char *pszReserved, struct X_FLD *a4, ...)
{
    (void)a1, (void)a2, (void)a3, (void)pszProcess, (void)pszFunction, (void)pszReserved, (void)a4;
    RT_NotHere("X_PDF_Submit_Process");
}

void X_PDF_Switch_To_Web_UIM_DLL(struct X_IDS *a1, struct X_WEB_INFO *a2, X_MODULEHANDLE *a3, PFNUIMVOIDFUNCTION *a4)
{
    (void)a1, (void)a2, (void)a3, (void)a4;
    RT_NotHere("X_PDF_Switch_To_Web_UIM_DLL");
}

/* The request code comes first, before the usual a1 to a3. All twenty-four parameters are cast
   away, and no panel, condition, action bar or exchange buffer is read. */
void X_Present_Panel(X_SHORT sRequest, struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_PANEL_CTL *pControl, X_SHORT scFields, struct X_FLD *a4, struct X_COND *a5, struct X_FKEY *a6, X_SHORT scActionBar, struct X_ABAR *pActionBar, X_SHORT scTexts, struct X_PANEL_TXT *pTexts, X_SHORT scPanelFields, struct X_PANEL_FLD *pPanelFields, X_SHORT sListFields, struct X_FLD *pListFields, X_SHORT scBrowseFields, struct X_PANEL_FLD *pBrowseFields, struct X_COND *pListConditions, struct X_LIST *pLists, X_SHORT sList, X_SHORT scExchange, X_PVOID pvExchange)
{
    (void)sRequest, (void)a1, (void)a2, (void)a3, (void)pControl, (void)scFields, (void)a4, (void)a5, (void)a6, (void)scActionBar, (void)pActionBar, (void)scTexts, (void)pTexts, (void)scPanelFields, (void)pPanelFields, (void)sListFields, (void)pListFields, (void)scBrowseFields, (void)pBrowseFields, (void)pListConditions, (void)pLists, (void)sList, (void)scExchange, (void)pvExchange;
    RT_NotHere("X_Present_Panel");
}

/* Only the receiving side of the exchange list is empty in the test run time.
   X_Get_From_Exchange_List in rt_program.c returns with nothing, while putting fields into the
   list comes here and stops. */
void X_Put_To_Exchange_List(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_FLD *a4, X_SHORT scFields, X_PVOID psFields)
{
    (void)a1, (void)a2, (void)a3, (void)a4, (void)scFields, (void)psFields;
    RT_NotHere("X_Put_To_Exchange_List");
}

/* Receiving and returning a working list (X_Return_Working_List) both stop. The list a5 and the
   parameters a6 keep their contents. */
void X_Receive_Working_List(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_FLD *a4, X_SHORT sList, struct X_LIST *a5, X_SHORT sParm, X_SHORT scParms, struct X_PARM *a6)
{
    (void)a1, (void)a2, (void)a3, (void)a4, (void)sList, (void)a5, (void)sParm, (void)scParms, (void)a6;
    RT_NotHere("X_Receive_Working_List");
}

/* The list a5 is not read or written, so its counter keeps its value. */
void X_Reset_List_Counter(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_FLD *a4, X_SHORT sList, struct X_LIST *a5)
{
    (void)a1, (void)a2, (void)a3, (void)a4, (void)sList, (void)a5;
    RT_NotHere("X_Reset_List_Counter");
}

void X_Return_Working_List(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_FLD *a4, X_SHORT sList, struct X_LIST *a5, X_SHORT sParm, X_SHORT scParms, struct X_PARM *a6)
{
    (void)a1, (void)a2, (void)a3, (void)a4, (void)sList, (void)a5, (void)sParm, (void)scParms, (void)a6;
    RT_NotHere("X_Return_Working_List");
}

X_LONG X_Rollback_DBMS(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_DBM *pX_DBM)
{
    (void)a1, (void)a2, (void)a3, (void)pX_DBM;
    RT_NotHere("X_Rollback_DBMS");
    return 0;
}

/* pchStatus is not written here. */
void X_Search_Last(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_FLD *a4, struct X_KEEP_LAST *pLast, X_SHORT sKeys, X_PSHORT psKeys, X_SHORT sData, X_PSHORT psData, X_PCHAR pchStatus)
{
    (void)a1, (void)a2, (void)a3, (void)a4, (void)pLast, (void)sKeys, (void)psKeys, (void)sData, (void)psData, (void)pchStatus;
    RT_NotHere("X_Search_Last");
}

/* sKind is not examined, so no kind of remembered value is set. */
void X_Set_Remembered_Value(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_FLD *a4, X_SHORT sField, X_SHORT sKind)
{
    (void)a1, (void)a2, (void)a3, (void)a4, (void)sField, (void)sKind;
    RT_NotHere("X_Set_Remembered_Value");
}

void X_Store_Last(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_FLD *a4, struct X_KEEP_LAST *pLast, X_SHORT sKeys, X_PSHORT psKeys, X_SHORT sData, X_PSHORT psData, X_LONG lKeep)
{
    (void)a1, (void)a2, (void)a3, (void)a4, (void)pLast, (void)sKeys, (void)psKeys, (void)sData, (void)psData, (void)lKeep;
    RT_NotHere("X_Store_Last");
}

/* The two data-structure routines take their arguments in opposite orders: this one takes pvMember
   before the field vector, X_Vec_Assign_to_Data_Structure takes it last. Neither copies anything. */
void X_Vec_Assign_from_Data_Structure(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, X_PVOID pvMember, struct X_FLD *a4, X_SHORT sField)
{
    (void)a1, (void)a2, (void)a3, (void)pvMember, (void)a4, (void)sField;
    RT_NotHere("X_Vec_Assign_from_Data_Structure");
}

void X_Vec_Assign_to_Data_Structure(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_FLD *a4, X_SHORT sField, X_PVOID pvMember)
{
    (void)a1, (void)a2, (void)a3, (void)a4, (void)sField, (void)pvMember;
    RT_NotHere("X_Vec_Assign_to_Data_Structure");
}

/* pszSystemVariable is not looked up, and field sField keeps its value. */
void X_Vec_Set_from_SysVar(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, struct X_FLD *a4, X_SHORT sField, const char *pszSystemVariable)
{
    (void)a1, (void)a2, (void)a3, (void)a4, (void)sField, (void)pszSystemVariable;
    RT_NotHere("X_Vec_Set_from_SysVar");
}

/* The three rename routines take the function block a2 but no X_PRO, unlike the routines above. */
void X_Clear_Rename_Stack(struct X_IDS *a1, struct X_FUN *a2)
{
    (void)a1, (void)a2;
    RT_NotHere("X_Clear_Rename_Stack");
}

void X_Apply_Rename(struct X_IDS *a1, struct X_FUN *a2, struct X_FLD *a3, X_SHORT sRenamed, X_SHORT sOriginal)
{
    (void)a1, (void)a2, (void)a3, (void)sRenamed, (void)sOriginal;
    RT_NotHere("X_Apply_Rename");
}

void X_Remove_Renames(struct X_IDS *a1, struct X_FUN *a2, struct X_FLD *a3)
{
    (void)a1, (void)a2, (void)a3;
    RT_NotHere("X_Remove_Renames");
}

/* lEntries counts the entries behind pvRequest, but neither is read. */
X_LONG X_DBM_Operation(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3, X_SHORT sOperation, X_PVOID pvRequest,
                       X_LONG lEntries, X_PVOID pvInfo)
{
    (void)a1, (void)a2, (void)a3, (void)sOperation, (void)pvRequest, (void)lEntries, (void)pvInfo;
    RT_NotHere("X_DBM_Operation");
    return 0;
}

X_SHORT X_Handle_Action_Bar(struct X_IDS *a1, struct X_PRO *a2, struct X_FUN *a3)
{
    (void)a1, (void)a2, (void)a3;
    RT_NotHere("X_Handle_Action_Bar");
    /* The X_SHORT return type needs a value, and 0 is given only to satisfy it. */
    return 0;
}
