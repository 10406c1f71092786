/*
** rt_dispatch.h: the dispatch of the commands that act on components, as
** the test run time gives them a meaning. Included by the drivers of
** tests/runtime/component after the module (GENERATED), whose dispatch
** records (X_Get_Component_Definition) it reads.
**
** A collection member holds items: INVOKE of its method Insert adds one,
** RemoveAll takes them all away. A FOR loop over a collection makes an
** iterator on its first step, which steps once per item the collection
** held then; ENDFOR (and every way out of the loop) destroys it. The
** iterators alive are counted: RT_ShowIterators writes
** "ITERATORS LIVE <n>", "ITERATORS MADE <n>" and "ITERATORS MOST <n>" (the
** most alive at once).
**
** The properties of member components are held here, each as its shown
** text under "MEMBER.PROPERTY": SET COM(#M) P(value) stores the value into
** M.P for each property its feature names, and ASSIGN stores its VALUE into
** its target TO, a property or a field. A value is a field the module
** exchanges ("@n": the field of exchange number n, through the module's
** ComponentExchange vector), a property ("#M.P"), or a literal (a quoted
** text without its quotes, else the text as it stands). A property read
** before it was set is empty. A member's property used by a command that
** is not dispatched is read and set through the field that holds it and
** its PROPERTY dispatch record (RT_UseProperties). RT_ShowProperties writes
** "PROPERTY <MEMBER.PROPERTY> <value>" for each. Any other dispatch stops
** the run naming it.
*/
#ifndef RT_DISPATCH_H
#define RT_DISPATCH_H

#include <ctype.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

#define RT_COLLECTIONS_MAX 16

typedef struct RT_COLLECTION {
    char achName[64];
    long lItems;
} RT_COLLECTION;

typedef struct RT_ITERATOR {
    long lLeft;
} RT_ITERATOR;

static RT_COLLECTION RT_aCollections[RT_COLLECTIONS_MAX];
static int RT_iCollections = 0;
static long RT_lIteratorsLive = 0, RT_lIteratorsMade = 0, RT_lIteratorsMost = 0;

static int RT_SameName(const char* a, const char* b)
{
    for (; *a && *b; a++, b++)
        if (toupper((unsigned char)*a) != toupper((unsigned char)*b))
            return 0;
    return *a == *b;
}

static RT_COLLECTION* RT_Collection(const char* pszName)
{
    int i;
    for (i = 0; i < RT_iCollections; i++)
        if (RT_SameName(RT_aCollections[i].achName, pszName))
            return &RT_aCollections[i];
    if (RT_iCollections == RT_COLLECTIONS_MAX || strlen(pszName) >= sizeof RT_aCollections[0].achName)
        RT_Stop("RT_Collection: no room for collection %s", pszName);
    strcpy(RT_aCollections[RT_iCollections].achName, pszName);
    RT_aCollections[RT_iCollections].lItems = 0;
    return &RT_aCollections[RT_iCollections++];
}

#define RT_PROPERTIES_MAX 32
/* a property's text: the longest value a field holds (256 characters) and its end */
#define RT_PROPERTY_TEXT 257

typedef struct RT_PROPERTY {
    char achName[64];
    char achValue[RT_PROPERTY_TEXT];
} RT_PROPERTY;

static RT_PROPERTY RT_aProperties[RT_PROPERTIES_MAX];
static int RT_iProperties = 0;

/* The property "MEMBER.PROPERTY" (upper case, without the name character),
** made empty the first time it is named. */
static RT_PROPERTY* RT_Property(const char* pszMember, size_t cbMember, const char* pszFeature, size_t cbFeature)
{
    char achName[64];
    int i;
    size_t n = 0;
    if (cbMember > 0 && pszMember[0] == '#')
        pszMember++, cbMember--;
    if (cbMember + cbFeature + 2 > sizeof achName)
        RT_Stop("RT_Property: the name %.*s.%.*s is too long", (int)cbMember, pszMember, (int)cbFeature,
                pszFeature);
    for (i = 0; i < (int)cbMember; i++)
        achName[n++] = (char)toupper((unsigned char)pszMember[i]);
    achName[n++] = '.';
    for (i = 0; i < (int)cbFeature; i++)
        achName[n++] = (char)toupper((unsigned char)pszFeature[i]);
    achName[n] = '\0';
    for (i = 0; i < RT_iProperties; i++)
        if (strcmp(RT_aProperties[i].achName, achName) == 0)
            return &RT_aProperties[i];
    if (RT_iProperties == RT_PROPERTIES_MAX)
        RT_Stop("RT_Property: no room for property %s", achName);
    strcpy(RT_aProperties[RT_iProperties].achName, achName);
    RT_aProperties[RT_iProperties].achValue[0] = '\0';
    return &RT_aProperties[RT_iProperties++];
}

/* The property a text "#MEMBER.PROPERTY" names, or null when it names none. */
static RT_PROPERTY* RT_PropertyNamed(const char* pchText, size_t cbText)
{
    const char* pchDot = (const char*)memchr(pchText, '.', cbText);
    if (cbText < 4 || pchText[0] != '#' || pchDot == pX_NULL || pchDot == pchText + 1 ||
        pchDot == pchText + cbText - 1)
        return pX_NULL;
    return RT_Property(pchText, (size_t)(pchDot - pchText), pchDot + 1, (size_t)(pchText + cbText - pchDot - 1));
}

/* The vector position of the field of exchange number n. */
static int RT_ExchangedField(const char* pchNumber, size_t cbNumber)
{
    size_t i;
    long lNumber = 0;
    if (cbNumber == 0)
        RT_Stop("an exchanged field without its number");
    for (i = 0; i < cbNumber; i++) {
        if (!isdigit((unsigned char)pchNumber[i]))
            RT_Stop("the exchange number %.*s is no number", (int)cbNumber, pchNumber);
        lNumber = lNumber * 10 + (pchNumber[i] - '0');
    }
    for (i = 0; i < sizeof ComponentExchange / sizeof ComponentExchange[0]; i++)
        if ((long)ComponentExchange[i].usExchange == lNumber && ComponentExchange[i].sVector != V_NOT_AVAILABLE)
            return (int)(ComponentExchange[i].sVector & ~V_MAXIMUM_VALUE);
    RT_Stop("the module exchanges no field of number %ld", lNumber);
    return -1;
}

/* The argument NAME of a dispatch record's "NAME=value;..." text: its
** value's first character and length, or null when it is not there. */
static const char* RT_Argument(const char* pszArguments, const char* pszName, size_t* pcbValue)
{
    const char* p = pszArguments;
    const size_t cbName = strlen(pszName);
    while (p != pX_NULL && *p != '\0') {
        const char* pEnd = strchr(p, ';');
        const char* pEqual = (const char*)memchr(p, '=', pEnd != pX_NULL ? (size_t)(pEnd - p) : strlen(p));
        if (pEnd == pX_NULL)
            pEnd = p + strlen(p);
        if (pEqual != pX_NULL && (size_t)(pEqual - p) == cbName) {
            size_t i;
            for (i = 0; i < cbName && toupper((unsigned char)p[i]) == toupper((unsigned char)pszName[i]); i++)
                ;
            if (i == cbName) {
                *pcbValue = (size_t)(pEnd - pEqual - 1);
                return pEqual + 1;
            }
        }
        p = *pEnd == ';' ? pEnd + 1 : pEnd;
    }
    return pX_NULL;
}

/* The shown text of a value of a dispatch record's arguments. */
static void RT_ValueText(struct X_FLD* pV, const char* pchValue, size_t cbValue, char* pszText)
{
    RT_PROPERTY* pProperty;
    if (cbValue > 0 && pchValue[0] == '@') {
        const int s = RT_ExchangedField(pchValue + 1, cbValue - 1);
        RT_ReadText(&pV[s], RT_Data(pV, s), pszText, RT_PROPERTY_TEXT);
        return;
    }
    if ((pProperty = RT_PropertyNamed(pchValue, cbValue)) != pX_NULL) {
        strcpy(pszText, pProperty->achValue);
        return;
    }
    if (cbValue >= 2 && pchValue[0] == '\'' && pchValue[cbValue - 1] == '\'')
        pchValue++, cbValue -= 2;
    if (cbValue >= RT_PROPERTY_TEXT)
        cbValue = RT_PROPERTY_TEXT - 1;
    memcpy(pszText, pchValue, cbValue);
    pszText[cbValue] = '\0';
}

/* SET COM(#M) P1(v1) P2(v2): each property its feature names ("P1 P2")
** takes the argument of its name. */
static void RT_SetProperties(struct X_FLD* pV, const X_COMP_DISPATCH* pRecord)
{
    const char* p = (const char*)pRecord->pszFeature;
    const char* pszComponent = (const char*)pRecord->pszComponent;
    while (*p != '\0') {
        char achFeature[64];
        size_t n = 0, cbValue = 0;
        const char* pchValue;
        while (*p == ' ' || *p == ',' || *p == ';')
            p++;
        while (*p != '\0' && *p != ' ' && *p != ',' && *p != ';' && n + 1 < sizeof achFeature)
            achFeature[n++] = *p++;
        achFeature[n] = '\0';
        if (n == 0)
            continue;
        pchValue = RT_Argument((const char*)pRecord->pszArguments, achFeature, &cbValue);
        if (pchValue == pX_NULL)
            RT_Stop("SET of dispatch %ld: no value for property %s", (long)pRecord->lId, achFeature);
        RT_ValueText(pV, pchValue, cbValue,
                     RT_Property(pszComponent, strlen(pszComponent), achFeature, n)->achValue);
    }
}

/* ASSIGN: the value VALUE stored into the target TO, a property or a field. */
static void RT_Assign(struct X_IDS* pI, struct X_FLD* pV, const X_COMP_DISPATCH* pRecord)
{
    size_t cbTarget = 0, cbValue = 0;
    const char* pchTarget = RT_Argument((const char*)pRecord->pszArguments, "TO", &cbTarget);
    const char* pchValue = RT_Argument((const char*)pRecord->pszArguments, "VALUE", &cbValue);
    char achText[RT_PROPERTY_TEXT];
    RT_PROPERTY* pProperty;
    if (pchTarget == pX_NULL || pchValue == pX_NULL)
        RT_Stop("ASSIGN of dispatch %ld without its target or value: %s", (long)pRecord->lId,
                (const char*)pRecord->pszArguments);
    RT_ValueText(pV, pchValue, cbValue, achText);
    if (cbTarget > 0 && pchTarget[0] == '@') {
        const int s = RT_ExchangedField(pchTarget + 1, cbTarget - 1);
        RT_StoreText(pI, &pV[s], RT_Data(pV, s), achText, strlen(achText));
        return;
    }
    if ((pProperty = RT_PropertyNamed(pchTarget, cbTarget)) == pX_NULL)
        RT_Stop("ASSIGN of dispatch %ld to %.*s, which is no field and no property", (long)pRecord->lId,
                (int)cbTarget, pchTarget);
    strcpy(pProperty->achValue, achText);
}

static void RT_ShowProperties(void)
{
    int i;
    for (i = 0; i < RT_iProperties; i++)
        printf("PROPERTY %s %s\n", RT_aProperties[i].achName, RT_aProperties[i].achValue);
}

static const X_COMP_DISPATCH* RT_DispatchRecord(X_COMP_DISPATCH_ID lId)
{
    const X_COMP_DEFINITION* pDef = X_Get_Component_Definition();
    X_SHORT i;
    for (i = 0; i < pDef->sDispatchCount; i++)
        if (pDef->ppDispatches[i] != pX_NULL && pDef->ppDispatches[i]->lId == lId)
            return pDef->ppDispatches[i];
    RT_Stop("X_Dispatch_Component_Command of dispatch id %ld, which the module does not describe", (long)lId);
    return pX_NULL;
}

/* The property of a PROPERTY dispatch record, through which the module
** reads and sets a member's property in the commands the run time is not
** dispatched (the field that holds it, rt.h). */
static RT_PROPERTY* RT_PropertyOfRecord(long lId)
{
    const X_COMP_DISPATCH* pRecord = RT_DispatchRecord((X_COMP_DISPATCH_ID)lId);
    const char* pszComponent = (const char*)pRecord->pszComponent;
    const char* pszFeature = (const char*)pRecord->pszFeature;
    if (pRecord->lCommand != X_COMP_COMMAND_PROPERTY)
        RT_Stop("dispatch %ld read or set as a property, which it is not (command %ld)", lId, (long)pRecord->lCommand);
    return RT_Property(pszComponent, strlen(pszComponent), pszFeature, strlen(pszFeature));
}

static void RT_PropertyGet(long lId, char* pszText, size_t cbText)
{
    const RT_PROPERTY* pProperty = RT_PropertyOfRecord(lId);
    if (cbText > 0)
        snprintf(pszText, cbText, "%s", pProperty->achValue);
}

static void RT_PropertySet(long lId, const char* pszText)
{
    RT_PROPERTY* pProperty = RT_PropertyOfRecord(lId);
    if (strlen(pszText) >= sizeof pProperty->achValue)
        RT_Stop("property %s: a value of %lu characters is longer than a property holds", pProperty->achName,
                (unsigned long)strlen(pszText));
    strcpy(pProperty->achValue, pszText);
}

/* The properties held here are those the module reads and sets through
** its fields: a driver calls this before it runs the module. */
static void RT_UseProperties(void)
{
    RT_SetPropertyAccess(RT_PropertyGet, RT_PropertySet);
}

X_COMP_RETURN_CODE X_Dispatch_Component_Command(struct X_IDS* pI, struct X_PRO* pP, struct X_FUN* pF,
                                                struct X_FLD* pV, X_COMP_DISPATCH_ID lId,
                                                X_COMPONENT_ROUTINE_INFO* pInfo, struct X_FUN* pActive,
                                                X_ULONG ulComps, X_COMP_NEGOTIABLE_COMPONENT* aComps, X_LONG lKind,
                                                ...)
{
    const X_COMP_DISPATCH* pRecord = RT_DispatchRecord(lId);
    va_list args;
    (void)pP, (void)pF, (void)pInfo, (void)pActive, (void)ulComps, (void)aComps;
    va_start(args, lKind);
    if (lKind == X_COMP_DISPATCH_ITERATOR_STEP) {
        X_PVOID* ppvIterator = va_arg(args, X_PVOID*);
        X_COMP_RETURN_CODE* plResult = va_arg(args, X_COMP_RETURN_CODE*);
        RT_ITERATOR* pIt = (RT_ITERATOR*)*ppvIterator;
        va_end(args);
        if (pRecord->lCommand != X_COMP_COMMAND_FOR)
            RT_Stop("iterator step of dispatch %ld, which is no FOR", (long)lId);
        if (pIt == pX_NULL) {
            pIt = (RT_ITERATOR*)malloc(sizeof *pIt);
            if (pIt == pX_NULL)
                RT_Stop("no memory for an iterator");
            pIt->lLeft = RT_Collection((const char*)pRecord->pszComponent)->lItems;
            *ppvIterator = pIt;
            if (++RT_lIteratorsLive > RT_lIteratorsMost)
                RT_lIteratorsMost = RT_lIteratorsLive;
            RT_lIteratorsMade++;
        }
        *plResult = pIt->lLeft > 0 ? X_COMP_RETURN_TRUE : X_COMP_RETURN_FALSE;
        if (pIt->lLeft > 0)
            pIt->lLeft--;
        return X_COMP_RETURN_OK;
    }
    if (lKind == X_COMP_DISPATCH_ITERATOR_DESTROY) {
        X_PVOID* ppvIterator = va_arg(args, X_PVOID*);
        va_end(args);
        if (pRecord->lCommand != X_COMP_COMMAND_FOR)
            RT_Stop("iterator end of dispatch %ld, which is no FOR", (long)lId);
        if (*ppvIterator != pX_NULL) {
            free(*ppvIterator);
            *ppvIterator = pX_NULL;
            RT_lIteratorsLive--;
        }
        return X_COMP_RETURN_OK;
    }
    va_end(args);
    if (lKind == X_COMP_DISPATCH_ZOPHX_COMMAND && pRecord->lCommand == X_COMP_COMMAND_INVOKE) {
        if (RT_SameName((const char*)pRecord->pszFeature, "INSERT")) {
            RT_Collection((const char*)pRecord->pszComponent)->lItems++;
            return X_COMP_RETURN_OK;
        }
        if (RT_SameName((const char*)pRecord->pszFeature, "REMOVEALL")) {
            RT_Collection((const char*)pRecord->pszComponent)->lItems = 0;
            return X_COMP_RETURN_OK;
        }
    }
    if (lKind == X_COMP_DISPATCH_ZOPHX_COMMAND && pRecord->lCommand == X_COMP_COMMAND_SET) {
        RT_SetProperties(pV, pRecord);
        return X_COMP_RETURN_OK;
    }
    if (lKind == X_COMP_DISPATCH_ZOPHX_COMMAND && pRecord->lCommand == X_COMP_COMMAND_ASSIGN) {
        RT_Assign(pI, pV, pRecord);
        return X_COMP_RETURN_OK;
    }
    RT_Stop("X_Dispatch_Component_Command of dispatch %ld (command %ld, %s.%s, kind %ld) has no meaning here",
            (long)lId, (long)pRecord->lCommand, (const char*)pRecord->pszComponent,
            (const char*)pRecord->pszFeature, (long)lKind);
    return X_COMP_RETURN_OK;
}

static void RT_ShowIterators(void)
{
    printf("ITERATORS LIVE %ld\n", RT_lIteratorsLive);
    printf("ITERATORS MADE %ld\n", RT_lIteratorsMade);
    printf("ITERATORS MOST %ld\n", RT_lIteratorsMost);
}

#endif
