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
** most alive at once). Any other dispatch stops the run naming it.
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

X_COMP_RETURN_CODE X_Dispatch_Component_Command(struct X_IDS* pI, struct X_PRO* pP, struct X_FUN* pF,
                                                struct X_FLD* pV, X_COMP_DISPATCH_ID lId,
                                                X_COMPONENT_ROUTINE_INFO* pInfo, struct X_FUN* pActive,
                                                X_ULONG ulComps, X_COMP_NEGOTIABLE_COMPONENT* aComps, X_LONG lKind,
                                                ...)
{
    const X_COMP_DISPATCH* pRecord = RT_DispatchRecord(lId);
    va_list args;
    (void)pI, (void)pP, (void)pF, (void)pV, (void)pInfo, (void)pActive, (void)ulComps, (void)aComps;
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
