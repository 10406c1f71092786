/*
** rt_varchar.c: fields of varying characters (X_FLD_CHAR) in the test run
** time: the text is held in storage the run time allocates, one byte more
** than its length for a terminator, released when the field is released or
** given another value (and at the end of the run). The SQL-null state is
** cleared by every value stored.
**
** Fields of varying bytes (X_FLD_BINARY, the same header) hold their bytes
** the same way: the storage keeps the number of bytes before them, so that
** bytes of any value (a NUL too) keep their length; a varying text keeps
** its length there as well.
*/
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

#include "rt.h"

/* The allocations of the run, released at its end. */
#define RT_MAX_TEXTS 65536
static void *spvTexts[RT_MAX_TEXTS];
static int scTexts;

/* The storage of a value: its length, then its bytes and a terminator;
** the field points at the bytes. */
typedef struct {
    size_t length;
} RT_HELD_LENGTH;

static void forget(void *pv)
{
    int i;
    void *block = (RT_HELD_LENGTH *)pv - 1;
    for (i = 0; i < scTexts; ++i)
        if (spvTexts[i] == block) {
            spvTexts[i] = spvTexts[--scTexts];
            break;
        }
    free(block);
}

/* New storage of `length` bytes (and a terminator) holding pvBytes. */
static void *held(const void *pvBytes, size_t length)
{
    RT_HELD_LENGTH *block;
    if (scTexts == RT_MAX_TEXTS)
        RT_Stop("more than %d varying texts", RT_MAX_TEXTS);
    block = malloc(sizeof *block + length + 1);
    if (block == pX_NULL)
        RT_Stop("no memory for a varying text");
    block->length = length;
    memcpy(block + 1, pvBytes, length);
    ((char *)(block + 1))[length] = '\0';
    spvTexts[scTexts++] = block;
    return block + 1;
}

/* A value of `length` bytes into a varying field. */
void RT_SetVarChar(X_FLD_CHAR *pChar, const void *pvText, size_t length)
{
    void *text;
    if (pChar->ulMaxSize > 0 && length > pChar->ulMaxSize)
        length = pChar->ulMaxSize;
    text = held(pvText, length);
    if (pChar->pvData != pX_NULL)
        forget(pChar->pvData);
    pChar->pvData = text;
    pChar->bFieldState &= (XFIELDSTATE)~FsIsSqlNull;
}

/* `length` bytes into a field of varying bytes (cut to its most); the
** structure may stand at any address. */
void RT_SetBinary(X_VOID *pvBinary, const void *pvBytes, size_t length)
{
    unsigned char *data = pvBinary;
    X_FLD_BINARY b;
    void *bytes;
    memcpy(&b, data, sizeof b);
    if (b.ulMaxSize > 0 && length > b.ulMaxSize)
        length = b.ulMaxSize;
    bytes = held(pvBytes, length);
    if (b.pvData != pX_NULL)
        forget(b.pvData);
    b.pvData = bytes;
    b.bFieldState &= (XFIELDSTATE)~FsIsSqlNull;
    memcpy(data, &b, sizeof b);
}

const unsigned char *RT_BinaryBytes(const unsigned char *data, size_t *pLength)
{
    X_PVOID pvData;
    memcpy(&pvData, data + offsetof(X_FLD_BINARY, pvData), sizeof pvData);
    *pLength = pvData != pX_NULL ? ((const RT_HELD_LENGTH *)pvData)[-1].length : 0;
    return pvData != pX_NULL ? (const unsigned char *)pvData : (const unsigned char *)"";
}

X_VOID X_VAR_VarBinary_SetFromPointer(struct X_IDS *pI, struct X_PRO *pP, struct X_FUN *pF, const X_VOID *pvBytes,
                                      X_ULONG ulLength, X_VOID *pvTarget)
{
    (void)pI, (void)pP, (void)pF;
    RT_SetBinary(pvTarget, pvBytes, ulLength);
}

/* The source's bytes into the target, or its SQL null (no bytes). */
X_VOID X_VAR_VarBinary_Assign(struct X_IDS *pI, struct X_PRO *pP, struct X_FUN *pF, X_VOID *pvSource, X_VOID *pvTarget)
{
    size_t length;
    XFIELDSTATE state;
    const unsigned char *bytes = RT_BinaryBytes(pvSource, &length);
    unsigned char *copy = malloc(length + 1);
    memcpy(&state, (unsigned char *)pvSource + offsetof(X_FLD_BINARY, bFieldState), sizeof state);
    if (state & FsIsSqlNull) {
        free(copy);
        X_VAR_VarBinary_Release(pI, pP, pF, pvTarget);
        ((unsigned char *)pvTarget)[offsetof(X_FLD_BINARY, bFieldState)] |= FsIsSqlNull;
        return;
    }
    if (copy == pX_NULL)
        RT_Stop("no memory for varying bytes");
    /* a copy first: the target may be the source */
    memcpy(copy, bytes, length);
    RT_SetBinary(pvTarget, copy, length);
    free(copy);
}

static const char *valueOf(const X_FLD_CHAR *pChar)
{
    return pChar->pvData != pX_NULL ? (const char *)pChar->pvData : "";
}

X_VOID X_VAR_VarChar_Release(struct X_IDS *pI, struct X_PRO *pP, struct X_FUN *pF, X_FLD_CHAR *pChar)
{
    (void)pI, (void)pP, (void)pF;
    if (pChar->pvData != pX_NULL)
        forget(pChar->pvData);
    pChar->pvData = pX_NULL;
}

/* Bytes of varying length (X_FLD_BINARY) released: their storage, when
** the run time gave them any, and no value left. The structure may stand
** at any address. */
X_VOID X_VAR_VarBinary_Release(struct X_IDS *pI, struct X_PRO *pP, struct X_FUN *pF, X_VOID *pvBinary)
{
    unsigned char *data = pvBinary;
    X_PVOID pvData;
    (void)pI, (void)pP, (void)pF;
    memcpy(&pvData, data + offsetof(X_FLD_BINARY, pvData), sizeof pvData);
    if (pvData != pX_NULL)
        forget(pvData);
    pvData = pX_NULL;
    memcpy(data + offsetof(X_FLD_BINARY, pvData), &pvData, sizeof pvData);
}

X_VOID X_VAR_VarChar_SetFromVchar(struct X_IDS *pI, struct X_PRO *pP, struct X_FUN *pF, const X_VCHAR *pszText,
                                  X_FLD_CHAR *pChar)
{
    (void)pI, (void)pP, (void)pF;
    RT_SetVarChar(pChar, pszText, strlen(pszText));
}

X_VOID X_VAR_VarChar_SetFromChar(struct X_IDS *pI, struct X_PRO *pP, struct X_FUN *pF, const X_VOID *pvText,
                                 X_LONG lLength, X_FLD_CHAR *pChar)
{
    (void)pI, (void)pP, (void)pF;
    RT_SetVarChar(pChar, pvText, (size_t)(lLength > 0 ? lLength : 0));
}

/* A fixed text moves without its trailing blanks. */
X_VOID X_VAR_VarChar_SetFromFixedChar(struct X_IDS *pI, struct X_PRO *pP, struct X_FUN *pF, const X_VOID *pvText,
                                      X_LONG lLength, X_FLD_CHAR *pChar)
{
    const char *text = pvText;
    (void)pI, (void)pP, (void)pF;
    while (lLength > 0 && text[lLength - 1] == ' ')
        --lLength;
    RT_SetVarChar(pChar, text, (size_t)(lLength > 0 ? lLength : 0));
}

/* A fixed text into the characters of a short character field: without
** its trailing blanks, cut to the field's `lMax` characters, followed by
** the end of the string; the length it holds is returned. */
X_SHORT X_VAR_ShortChar_SetFromFixedChar(struct X_IDS *pI, struct X_PRO *pP, struct X_FUN *pF, const X_VOID *pvText,
                                         X_LONG lLength, X_VCHAR *pvchData, X_LONG lMax)
{
    const char *text = pvText;
    (void)pI, (void)pP, (void)pF;
    while (lLength > 0 && text[lLength - 1] == ' ')
        --lLength;
    if (lLength < 0)
        lLength = 0;
    if (lLength > lMax)
        lLength = lMax;
    memcpy(pvchData, text, (size_t)lLength);
    pvchData[lLength] = END_OF_STRING;
    return (X_SHORT)lLength;
}

/* The text repeated lCount times into a varying field of characters or of
** bytes, whose structures are alike (cut to its most). */
X_VOID X_VAR_VarChar_Repeat(struct X_IDS *pI, struct X_PRO *pP, struct X_FUN *pF, const X_VCHAR *pszText,
                            X_LONG lCount, X_VOID *pvTarget)
{
    const size_t n = strlen(pszText), count = lCount > 0 ? (size_t)lCount : 0;
    char *text = malloc(n * count + 1);
    size_t i;
    (void)pI, (void)pP, (void)pF;
    if (text == pX_NULL)
        RT_Stop("no memory for a varying text");
    for (i = 0; i < count; ++i)
        memcpy(text + i * n, pszText, n);
    RT_SetBinary(pvTarget, text, n * count);
    free(text);
}

X_VOID X_VAR_VarChar_Assign(struct X_IDS *pI, struct X_PRO *pP, struct X_FUN *pF, X_FLD_CHAR *pSource,
                            X_FLD_CHAR *pTarget)
{
    (void)pI, (void)pP, (void)pF;
    if (pSource->bFieldState & FsIsSqlNull) {
        X_VAR_VarChar_Release(pI, pP, pF, pTarget);
        pTarget->bFieldState |= FsIsSqlNull;
        return;
    }
    RT_SetVarChar(pTarget, valueOf(pSource), strlen(valueOf(pSource)));
}

/* The text into a fixed field of lLength bytes, filled with blanks. */
X_VOID X_VAR_VarChar_GetAsFixedChar(struct X_IDS *pI, struct X_PRO *pP, struct X_FUN *pF, X_FLD_CHAR *pChar,
                                    X_VOID *pvTarget, X_LONG lLength)
{
    const char *text = valueOf(pChar);
    const size_t n = strlen(text) < (size_t)lLength ? strlen(text) : (size_t)lLength;
    (void)pI, (void)pP, (void)pF;
    memset(pvTarget, ' ', (size_t)lLength);
    memcpy(pvTarget, text, n);
}

/* The text of a varying field into the characters of a short character
** field: cut to the field's `lMax` characters, followed by the end of the
** string; the length it holds is returned. */
X_SHORT X_VAR_VarChar_GetAsShortChar(struct X_IDS *pI, struct X_PRO *pP, struct X_FUN *pF, X_FLD_CHAR *pChar,
                                     X_VCHAR *pvchData, X_LONG lMax)
{
    const char *text = valueOf(pChar);
    const size_t n = strlen(text) < (size_t)lMax ? strlen(text) : (size_t)(lMax > 0 ? lMax : 0);
    (void)pI, (void)pP, (void)pF;
    memcpy(pvchData, text, n);
    pvchData[n] = END_OF_STRING;
    return (X_SHORT)n;
}

/* Two texts, each a value and length or a varying field, compared as the
** shorter filled with blanks; true when the outcome is one of the mask's. */
X_BOOL X_VAR_VarChar_StringCompare(struct X_IDS *pI, struct X_PRO *pP, struct X_FUN *pF, const X_VOID *pvLeft,
                                   X_LONG lLeft, X_FLD_CHAR *pLeft, const X_VOID *pvRight, X_LONG lRight,
                                   X_FLD_CHAR *pRight, X_INT iMask)
{
    const char *a = pLeft != pX_NULL ? valueOf(pLeft) : (const char *)pvLeft,
               *b = pRight != pX_NULL ? valueOf(pRight) : (const char *)pvRight;
    const long na = pLeft != pX_NULL ? (long)strlen(a) : lLeft, nb = pRight != pX_NULL ? (long)strlen(b) : lRight;
    long i, n = na > nb ? na : nb;
    int c = 0;
    (void)pI, (void)pP, (void)pF;
    for (i = 0; i < n && c == 0; ++i) {
        const int ca = i < na ? (unsigned char)a[i] : ' ', cb = i < nb ? (unsigned char)b[i] : ' ';
        c = ca < cb ? -1 : ca > cb;
    }
    return ((c < 0 && (iMask & X_VAR_COMPARE_MASK_LESS)) || (c == 0 && (iMask & X_VAR_COMPARE_MASK_EQUAL)) ||
            (c > 0 && (iMask & X_VAR_COMPARE_MASK_GREATER)))
               ? TRUE
               : FALSE;
}

/* The order of two varying fields' texts, as the record services compare
** their members: the shorter filled with blanks; -1, 0 or 1. */
X_LONG X_VAR_VarChar_Compare(struct X_IDS *pI, struct X_PRO *pP, struct X_FUN *pF, const X_FLD_CHAR *p1,
                             const X_FLD_CHAR *p2)
{
    const char *a = valueOf(p1), *b = valueOf(p2);
    const size_t na = strlen(a), nb = strlen(b), n = na > nb ? na : nb;
    size_t i;
    (void)pI, (void)pP, (void)pF;
    for (i = 0; i < n; ++i) {
        const int ca = i < na ? (unsigned char)a[i] : ' ', cb = i < nb ? (unsigned char)b[i] : ' ';
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return 0;
}

/* The order of two fields of varying bytes: byte by byte, unsigned, and
** of two where one's bytes begin the other's, the shorter first. */
X_LONG X_VAR_VarBinary_Compare(struct X_IDS *pI, struct X_PRO *pP, struct X_FUN *pF, const X_FLD_BINARY *p1,
                               const X_FLD_BINARY *p2)
{
    size_t n1, n2, i;
    const unsigned char *a = RT_BinaryBytes((const unsigned char *)p1, &n1),
                        *b = RT_BinaryBytes((const unsigned char *)p2, &n2);
    (void)pI, (void)pP, (void)pF;
    for (i = 0; i < n1 && i < n2; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return n1 == n2 ? 0 : n1 < n2 ? -1 : 1;
}

void RT_ReleaseTexts(void)
{
    int i;
    for (i = 0; i < scTexts; ++i)
        free(spvTexts[i]);
    scTexts = 0;
}
