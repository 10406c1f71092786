/*
** rt_files.c: files in the test run time, held in memory for the run. A
** file starts empty; INSERT adds a record of the values of the request's
** fields, named by their fields; SELECT reads the records of its file in
** the order they were added, one a request, each into the request's fields
** of the same names (a field the record does not name takes its empty
** value: blanks, zero), and ends with the end-of-file status; the cursor
** of each SELECT is its request block's, so loops of one SELECT command
** open one inside another each read the file from its start. OPEN and
** CLOSE of a file and the close of a cursor answer OK. A request the
** stand-in gives no meaning (keys, a WHERE handed to the module, FETCH,
** UPDATE, DELETE) stops the run naming it. The memory of request blocks
** is the run time's, and the cursors the function registered are closed
** through the function's own table (RT_SetCursorCloser).
*/
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "rt.h"

#define RT_MAX_FILES 32
#define RT_MAX_CURSORS 256
#define RT_MAX_BLOCKS 256
#define RT_TEXT 512

typedef struct {
    int scValues;
    char (*pNames)[32];
    char **ppText;
} RT_RECORD;

typedef struct {
    char szName[X_DBM_NAME_LEN + 1];
    int scRecords, scRoom;
    RT_RECORD *pRecords;
} RT_FILE;

typedef struct {
    const struct X_DBM *pBlock;
    int iFile, iNext;
} RT_CURSOR;

static RT_FILE saFiles[RT_MAX_FILES];
static int scFiles;
static RT_CURSOR saCursors[RT_MAX_CURSORS];
static int scCursors;
static void *spvBlocks[RT_MAX_BLOCKS];
static int scBlocks;
static RT_CURSOR_CLOSER spfnCloser;

/* The file a request names: its physical file when it names one (a view
** reads its file's records), else its table. */
static int fileOf(const struct X_DBM *p)
{
    char name[X_DBM_NAME_LEN + 1];
    const char *from = p->vchPhysical[0] != '\0' && p->vchPhysical[0] != ' ' ? p->vchPhysical : p->vchTableName;
    size_t n = 0;
    int i;
    while (n < X_DBM_NAME_LEN && from[n] != '\0')
        ++n;
    while (n > 0 && from[n - 1] == ' ')
        --n;
    memcpy(name, from, n);
    name[n] = '\0';
    for (i = 0; i < scFiles; ++i)
        if (strcmp(saFiles[i].szName, name) == 0)
            return i;
    if (scFiles == RT_MAX_FILES)
        RT_Stop("more than %d files", RT_MAX_FILES);
    memset(&saFiles[scFiles], 0, sizeof saFiles[scFiles]);
    memcpy(saFiles[scFiles].szName, name, n + 1);
    return scFiles++;
}

static void answer(struct X_DBM *p, const char *pszStatus)
{
    memcpy(p->vchReturnCode, pszStatus, X_DBM_RETURN_CODE_LEN);
    p->vchReturnCode[X_DBM_RETURN_CODE_LEN] = '\0';
}

static void insert(struct X_DBM *p)
{
    RT_FILE *f = &saFiles[fileOf(p)];
    RT_RECORD *r;
    int i;
    if (f->scRecords == f->scRoom) {
        RT_RECORD *more;
        f->scRoom = f->scRoom ? 2 * f->scRoom : 8;
        more = realloc(f->pRecords, (size_t)f->scRoom * sizeof *more);
        if (more == pX_NULL)
            RT_Stop("no memory for the records of file %s", f->szName);
        f->pRecords = more;
    }
    r = &f->pRecords[f->scRecords++];
    r->scValues = p->scGrpFlds;
    r->pNames = calloc((size_t)(p->scGrpFlds > 0 ? p->scGrpFlds : 1), sizeof *r->pNames);
    r->ppText = calloc((size_t)(p->scGrpFlds > 0 ? p->scGrpFlds : 1), sizeof *r->ppText);
    if (r->pNames == pX_NULL || r->ppText == pX_NULL)
        RT_Stop("no memory for a record of file %s", f->szName);
    for (i = 0; i < p->scGrpFlds; ++i) {
        const X_SHORT s = p->psGrpFlds[i];
        char text[RT_TEXT];
        RT_ReadText(&p->pX_Fld[s], RT_Data(p->pX_Fld, s), text, sizeof text);
        snprintf(r->pNames[i], sizeof r->pNames[i], "%s", RT_Name(&p->pX_Fld[s]));
        r->ppText[i] = malloc(strlen(text) + 1);
        if (r->ppText[i] == pX_NULL)
            RT_Stop("no memory for a record of file %s", f->szName);
        strcpy(r->ppText[i], text);
    }
    answer(p, X_DBM_OKAY);
}

static RT_CURSOR *cursorOf(const struct X_DBM *p)
{
    int i;
    for (i = 0; i < scCursors; ++i)
        if (saCursors[i].pBlock == p)
            return &saCursors[i];
    return pX_NULL;
}

/* The next record of the cursor into the request's fields. */
static void readNext(struct X_IDS *pI, struct X_DBM *p, RT_CURSOR *c)
{
    const RT_FILE *f = &saFiles[c->iFile];
    const RT_RECORD *r;
    int i, k;
    if (c->iNext >= f->scRecords) {
        answer(p, X_DBM_END_FILE);
        return;
    }
    r = &f->pRecords[c->iNext++];
    for (i = 0; i < p->scGrpFlds; ++i) {
        const X_SHORT s = p->psGrpFlds[i];
        struct X_FLD *fld = &p->pX_Fld[s];
        const char *text = RT_IsNumericKind(RT_KindOf(fld)) ? "0" : "";
        for (k = 0; k < r->scValues; ++k)
            if (strcmp(r->pNames[k], RT_Name(fld)) == 0)
                text = r->ppText[k];
        RT_StoreText(pI, fld, RT_Data(p->pX_Fld, s), text, strlen(text));
    }
    answer(p, X_DBM_OKAY);
}

static void selectRecord(struct X_IDS *pI, struct X_DBM *p, int fFirst)
{
    RT_CURSOR *c = cursorOf(p);
    if (p->scKeyFlds > 0)
        RT_Stop("a SELECT of file %s by keys, which the test run time does not read", p->vchTableName);
    if (p->scWhere > 0)
        RT_Stop("a SELECT of file %s with a WHERE for the I/O module, which the test run time does not read",
                p->vchTableName);
    if (fFirst) {
        if (c == pX_NULL) {
            if (scCursors == RT_MAX_CURSORS)
                RT_Stop("more than %d open cursors", RT_MAX_CURSORS);
            c = &saCursors[scCursors++];
            c->pBlock = p;
        }
        c->iFile = fileOf(p);
        c->iNext = 0;
    } else if (c == pX_NULL) {
        RT_Stop("the next record of a SELECT of %s whose cursor is not open", p->vchTableName);
    }
    readNext(pI, p, c);
}

static void closeCursor(struct X_DBM *p)
{
    RT_CURSOR *c = cursorOf(p);
    if (c != pX_NULL)
        *c = saCursors[--scCursors];
    answer(p, X_DBM_OKAY);
}

void X_PDF_Execute_IO_Module(struct X_IDS *pI, struct X_PRO *pP, struct X_FUN *pF, struct X_DBM *pX_DBM,
                             const char *pszModule)
{
    (void)pP, (void)pF, (void)pszModule;
    switch (pX_DBM->sDBMRequest) {
    case X_DBM_INSERT: insert(pX_DBM); return;
    case X_DBM_SELECT: selectRecord(pI, pX_DBM, 1); return;
    case X_DBM_SELECT_NEXT: selectRecord(pI, pX_DBM, 0); return;
    case X_DBM_CURSOR_CLOSE: closeCursor(pX_DBM); return;
    case X_DBM_OPEN:
    case X_DBM_CLOSE: answer(pX_DBM, X_DBM_OKAY); return;
    default:
        RT_Stop("X_PDF_Execute_IO_Module: request %d of file %s is not part of the test run time",
                (int)pX_DBM->sDBMRequest, pX_DBM->vchTableName);
    }
}

X_PVOID X_PDF_Allocate_Memory(struct X_IDS *pI, struct X_PRO *pP, struct X_FUN *pF, size_t ulSize)
{
    void *pv;
    (void)pI, (void)pP, (void)pF;
    if (scBlocks == RT_MAX_BLOCKS)
        RT_Stop("more than %d blocks of memory", RT_MAX_BLOCKS);
    pv = calloc(1, ulSize > 0 ? ulSize : 1);
    if (pv == pX_NULL)
        RT_Stop("no memory for a block of %lu bytes", (unsigned long)ulSize);
    spvBlocks[scBlocks++] = pv;
    return pv;
}

void X_PDF_Free_Memory(struct X_IDS *pI, struct X_PRO *pP, struct X_FUN *pF, X_PVOID pvMemory)
{
    int i;
    (void)pI, (void)pP, (void)pF;
    for (i = 0; i < scBlocks; ++i)
        if (spvBlocks[i] == pvMemory) {
            spvBlocks[i] = spvBlocks[--scBlocks];
            free(pvMemory);
            return;
        }
    RT_Stop("X_PDF_Free_Memory of memory the run time did not give");
}

void RT_SetCursorCloser(RT_CURSOR_CLOSER pfnCloser)
{
    spfnCloser = pfnCloser;
}

void X_Close_Cursors(FUNCTION_STD_ARGS, X_LONG lEntryCursors)
{
    if (spfnCloser == pX_NULL)
        RT_Stop("X_Close_Cursors of a function that registers no cursors");
    spfnCloser(FUNCTION_STD_PARMS, lEntryCursors);
}

void RT_ReleaseFiles(void)
{
    int i, k, v;
    for (i = 0; i < scFiles; ++i) {
        for (k = 0; k < saFiles[i].scRecords; ++k) {
            for (v = 0; v < saFiles[i].pRecords[k].scValues; ++v)
                free(saFiles[i].pRecords[k].ppText[v]);
            free(saFiles[i].pRecords[k].ppText);
            free(saFiles[i].pRecords[k].pNames);
        }
        free(saFiles[i].pRecords);
    }
    scFiles = 0;
    scCursors = 0;
    /* the blocks of loops a fatal error left open */
    for (i = 0; i < scBlocks; ++i)
        free(spvBlocks[i]);
    scBlocks = 0;
}
