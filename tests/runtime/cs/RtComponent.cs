// RtComponent.cs: the routines of a generated component under the C# test
// run time, as tests/runtime/component gives them a meaning in C: the start
// and end of a component routine, the dispatch of the commands that act on
// components, the properties of member components the run time holds, and
// the fields a command that is not dispatched reads and stores a member's
// property through.
//
// A collection member holds items: INVOKE of its method Insert adds one,
// RemoveAll takes them all away. A FOR loop over a collection makes an
// iterator on its first step, which steps once per item the collection held
// then; ENDFOR (and every way out of the loop) destroys it. The iterators
// alive are counted ("ITERATORS LIVE <n>", "ITERATORS MADE <n>",
// "ITERATORS MOST <n>").
//
// The properties of member components are held as their shown texts under
// "MEMBER.PROPERTY": SET COM(#M) P(value) stores the value into M.P for each
// property its feature names, ASSIGN stores its VALUE into its target TO, a
// property or a field. A value is a field the module exchanges ("@n": the
// field of exchange number n, through the module's ComponentExchange
// vector), a property ("#M.P") or a literal (a quoted text without its
// quotes, else the text as it stands). A property read before it was set is
// empty. A property used by a command that is not dispatched is read and set
// through the field that holds it: its vector row holds the evaluation
// table, whose dispatch item names the property's PROPERTY dispatch record;
// the run time holds a field of the item's type for the row, fills it from
// the property before a read and hands its text back after a store.
// ShowProperties writes "PROPERTY <MEMBER.PROPERTY> <value>" for each. Any
// other dispatch stops the run naming it.
using System;
using System.Collections.Generic;
using VELMO;

public static partial class RT
{
    // ---- the module's definition, set by the driver ----

    public static _X_COMP_DEFINITION ComponentDefinition;
    public static X_VECTOR_COMPONENT_EXCHANGE[] ComponentExchange;

    public static _X_COMP_DISPATCH DispatchRecord(int id)
    {
        if (ComponentDefinition != null && ComponentDefinition.ppDispatches != null)
            foreach (_X_COMP_DISPATCH r in ComponentDefinition.ppDispatches)
                if (r != null && r.lId == id)
                    return r;
        Stop("X_DISPATCH_COMPONENT_COMMAND of dispatch id " + id + ", which the module does not describe");
        return null;
    }

    // ---- collections and iterators ----

    sealed class Iterator { public long Left; }
    static readonly Dictionary<string, long> collections = new Dictionary<string, long>();
    static long iteratorsLive, iteratorsMade, iteratorsMost;

    static string CollectionKey(string name) { return name.ToUpperInvariant(); }

    static long Items(string name)
    {
        long n;
        return collections.TryGetValue(CollectionKey(name), out n) ? n : 0;
    }

    public static void ShowIterators()
    {
        Out.WriteLine("ITERATORS LIVE " + iteratorsLive);
        Out.WriteLine("ITERATORS MADE " + iteratorsMade);
        Out.WriteLine("ITERATORS MOST " + iteratorsMost);
    }

    // ---- the properties of member components ----

    sealed class Property
    {
        public string Name;
        public string Value = "";
    }
    static readonly List<Property> properties = new List<Property>();

    // The property "MEMBER.PROPERTY" (upper case, without the name
    // character), made empty the first time it is named.
    static Property PropertyOf(string member, string feature)
    {
        string name = (member.StartsWith("#") ? member.Substring(1) : member).ToUpperInvariant() + "." +
                      feature.ToUpperInvariant();
        foreach (Property p in properties)
            if (p.Name == name)
                return p;
        var made = new Property { Name = name };
        properties.Add(made);
        return made;
    }

    // The property a text "#MEMBER.PROPERTY" names, or null when it names none.
    static Property PropertyNamed(string text)
    {
        int dot = text.IndexOf('.');
        if (text.Length < 4 || text[0] != '#' || dot <= 1 || dot == text.Length - 1)
            return null;
        return PropertyOf(text.Substring(0, dot), text.Substring(dot + 1));
    }

    public static void ShowProperties()
    {
        foreach (Property p in properties)
            Out.WriteLine("PROPERTY " + p.Name + " " + p.Value);
    }

    // The vector position of the field of exchange number n.
    static int ExchangedField(string number)
    {
        int n;
        if (!int.TryParse(number, out n))
            Stop("the exchange number " + number + " is no number");
        if (ComponentExchange != null)
            foreach (X_VECTOR_COMPONENT_EXCHANGE e in ComponentExchange)
                if (e.usExchange == n && e.sVectorIndex != X_Function.V_NOT_AVAILABLE)
                    // (a field handed in and back has the maximum value added)
                    return e.sVectorIndex >= X_Function.V_MAXIMUM_VALUE ? e.sVectorIndex - X_Function.V_MAXIMUM_VALUE
                                                                         : e.sVectorIndex;
        Stop("the module exchanges no field of number " + n);
        return -1;
    }

    // The argument NAME of a dispatch record's "NAME=value;..." text, or null.
    static string Argument(string arguments, string name)
    {
        foreach (string part in (arguments ?? "").Split(';')) {
            int equal = part.IndexOf('=');
            if (equal >= 0 && string.Equals(part.Substring(0, equal), name, StringComparison.OrdinalIgnoreCase))
                return part.Substring(equal + 1);
        }
        return null;
    }

    // The shown text of a value of a dispatch record's arguments.
    static string ValueText(X_FLD[] vector, string value)
    {
        if (value.Length > 0 && value[0] == '@')
            return ReadText(Place(vector, ExchangedField(value.Substring(1))));
        Property p = PropertyNamed(value);
        if (p != null)
            return p.Value;
        if (value.Length >= 2 && value[0] == '\'' && value[value.Length - 1] == '\'')
            return value.Substring(1, value.Length - 2);
        return value;
    }

    // SET COM(#M) P1(v1) P2(v2): each property its feature names takes the argument of its name.
    static void SetProperties(X_FLD[] vector, _X_COMP_DISPATCH r)
    {
        foreach (string feature in (r.pszFeature ?? "").Split(new[] { ' ', ',', ';' },
                                                               StringSplitOptions.RemoveEmptyEntries)) {
            string value = Argument(r.pszArguments, feature);
            if (value == null)
                Stop("SET of dispatch " + r.lId + ": no value for property " + feature);
            PropertyOf(r.pszComponent, feature).Value = ValueText(vector, value);
        }
    }

    // ASSIGN: the value VALUE stored into the target TO, a property or a field.
    static void Assign(X_IDS ids, X_FLD[] vector, _X_COMP_DISPATCH r)
    {
        string target = Argument(r.pszArguments, "TO"), value = Argument(r.pszArguments, "VALUE");
        if (target == null || value == null)
            Stop("ASSIGN of dispatch " + r.lId + " without its target or value: " + r.pszArguments);
        string text = ValueText(vector, value);
        if (target.Length > 0 && target[0] == '@') {
            StoreText(ids, Place(vector, ExchangedField(target.Substring(1))), text);
            return;
        }
        Property p = PropertyNamed(target);
        if (p == null)
            Stop("ASSIGN of dispatch " + r.lId + " to " + target + ", which is no field and no property");
        p.Value = text;
    }

    // A dispatched command of the kinds a component routine asks for; the
    // iterator and the result are those of FOR loops and IF_REF.
    public static int Dispatch(int id, X_IDS ids, X_FLD[] vector, int kind, ref object iterator, ref object result)
    {
        _X_COMP_DISPATCH r = DispatchRecord(id);
        if (kind == DqooDef.X_COMP_DISPATCH_ITERATOR_STEP) {
            if (r.lCommand != DqooDef.X_COMP_COMMAND_FOR)
                Stop("iterator step of dispatch " + id + ", which is no FOR");
            Iterator it = iterator as Iterator;
            if (it == null) {
                it = new Iterator { Left = Items(r.pszComponent) };
                iterator = it;
                iteratorsMost = Math.Max(iteratorsMost, ++iteratorsLive);
                ++iteratorsMade;
            }
            result = it.Left > 0 ? DqooDef.X_COMP_RETURN_TRUE : DqooDef.X_COMP_RETURN_FALSE;
            if (it.Left > 0)
                --it.Left;
            return DqooDef.X_COMP_RETURN_OK;
        }
        if (kind == DqooDef.X_COMP_DISPATCH_ITERATOR_DESTROY) {
            if (r.lCommand != DqooDef.X_COMP_COMMAND_FOR)
                Stop("iterator end of dispatch " + id + ", which is no FOR");
            if (iterator != null) {
                iterator = null;
                --iteratorsLive;
            }
            return DqooDef.X_COMP_RETURN_OK;
        }
        if (kind == DqooDef.X_COMP_DISPATCH_ZOPHX_COMMAND && r.lCommand == DqooDef.X_COMP_COMMAND_INVOKE) {
            string key = CollectionKey(r.pszComponent ?? "");
            if (string.Equals(r.pszFeature, "INSERT", StringComparison.OrdinalIgnoreCase)) {
                collections[key] = Items(key) + 1;
                return DqooDef.X_COMP_RETURN_OK;
            }
            if (string.Equals(r.pszFeature, "REMOVEALL", StringComparison.OrdinalIgnoreCase)) {
                collections[key] = 0;
                return DqooDef.X_COMP_RETURN_OK;
            }
        }
        if (kind == DqooDef.X_COMP_DISPATCH_ZOPHX_COMMAND && r.lCommand == DqooDef.X_COMP_COMMAND_SET) {
            SetProperties(vector, r);
            return DqooDef.X_COMP_RETURN_OK;
        }
        if (kind == DqooDef.X_COMP_DISPATCH_ZOPHX_COMMAND && r.lCommand == DqooDef.X_COMP_COMMAND_ASSIGN) {
            Assign(ids, vector, r);
            return DqooDef.X_COMP_RETURN_OK;
        }
        Stop("X_DISPATCH_COMPONENT_COMMAND of dispatch " + id + " (command " + r.lCommand + ", " + r.pszComponent +
             "." + r.pszFeature + ", kind " + kind + ") has no meaning here");
        return DqooDef.X_COMP_RETURN_OK;
    }

    // ---- fields reached through dispatch operations ----

    // The evaluation item of a row, or null when the row has none.
    static X_VAR_EVALUATION_DISPATCH DispatchItem(X_FLD f)
    {
        X_FLD_EVALUATION table = f.pField as X_FLD_EVALUATION;
        if (f.eSubtype != X_DEFS.X_SUBTYPE_COMPONENT_EVALUATION || table == null || table.ppvTable == null ||
            f.sIndexVOV < 0 || f.sIndexVOV >= table.lSize || f.sIndexVOV >= table.ppvTable.Length)
            return null;
        return table.ppvTable[f.sIndexVOV] as X_VAR_EVALUATION_DISPATCH;
    }

    public static bool IsDispatchField(X_FLD f) { return f != null && DispatchItem(f) != null; }

    static readonly Dictionary<int, X_FLD> held = new Dictionary<int, X_FLD>();

    // The field the run time holds for the dispatch row s of the function's
    // vector: of the dispatch item's type, length and decimals, its storage
    // as the generated class binds a field of that kind, at its null value.
    public static X_FLD Held(X_FLD[] vector, int s)
    {
        if (vector != Fields)
            Stop("a field reached through a dispatch operation outside the function's field vector");
        X_FLD h;
        if (held.TryGetValue(s, out h))
            return h;
        X_VAR_EVALUATION_DISPATCH item = DispatchItem(vector[s]);
        if (item == null)
            Stop("field " + Name(vector[s]) + " (vector entry " + s + ") is not reached through a dispatch operation");
        int type = (int)(item.ulTypeInfo & 0xFF);
        h = new X_FLD(vector[s].pszName, 0, type, X_DEFS.X_SUBTYPE_SIMPLE_FIELD, 'N', item.lLength, 0,
                      item.lDecimals, null, 0, X_Function.NO);
        object storage = HeldStorage(h);
        if (storage == null)
            Stop("field " + Name(vector[s]) + " reached through a dispatch operation has type " + type +
                 ", which the test run time does not hold");
        h.pField = storage;
        held[s] = h;
        return h;
    }

    // The storage of a held field, cleared to its null value (and its
    // descriptor's byte length and field information); null for a kind the
    // test run time does not hold.
    static object HeldStorage(X_FLD h)
    {
        int n = h.lLength;
        // a member's property may hold SQL null
        h.ulFieldType = DqooDef.LL2FIELD | DqooDef.LL2NULLABLE;
        switch (KindOf(h)) {
        case RtKind.Alpha:
            h.ulFieldType = 0;
            h.sByteLen = n;
            return new string(' ', n);
        case RtKind.Long: h.ulFieldType = 0; return 0L;
        case RtKind.Double: h.ulFieldType = 0; return 0.0;
        case RtKind.Packed:
        case RtKind.Signed: {
            int bytes = KindOf(h) == RtKind.Packed ? n / 2 + 1 : n;
            byte[] digits = new byte[bytes];
            for (int i = 0; i < bytes; ++i)
                digits[i] = KindOf(h) == RtKind.Packed ? (byte)0 : (byte)'0';
            if (KindOf(h) == RtKind.Packed)
                digits[bytes - 1] = X_DEFS.X_PACK_TERMINATOR;
            h.sByteLen = bytes;
            if (n <= 30 && h.sDecimals <= 9) {
                h.ulFieldType = 0;
                return digits;
            }
            return KindOf(h) == RtKind.Packed ? (object)new X_FLD_PACKED { fchData = digits }
                                              : new X_FLD_SIGNED { fchData = digits };
        }
        case RtKind.Integer:
            return n == 1 ? (object)new X_FLD_INT8() : n == 2 ? new X_FLD_INT16() : n == 4 ? (object)new X_FLD_INT32()
                                                                                         : new X_FLD_INT64();
        case RtKind.Float: return n == 4 ? (object)new X_FLD_FLT32() : new X_FLD_FLT64();
        case RtKind.Boolean: return new X_FLD_BOOL();
        case RtKind.Date: return new X_FLD_DATE { vchDate = "" };
        case RtKind.Time: return new X_FLD_TIME { vchTime = "" };
        case RtKind.DateTime: return new X_FLD_DATETIME { vchDateTime = "" };
        case RtKind.Char: return new X_FLD_CHAR { ulMaxSize = n };
        case RtKind.ShortChar: return new X_FLD_SHORT_CHAR { vchData = "" };
        default: return null;
        }
    }

    // The row of the function's vector reached through dispatch record id.
    public static int DispatchRow(X_FLD[] vector, int id)
    {
        if (vector != Fields)
            Stop("dispatch " + id + " reached outside the function's field vector");
        for (int s = 0; s < vector.Length; ++s) {
            X_VAR_EVALUATION_DISPATCH item = vector[s] != null ? DispatchItem(vector[s]) : null;
            if (item != null && item.lComponent == id)
                return s;
        }
        Stop("no field of the vector is reached through dispatch " + id);
        return -1;
    }

    static Property PropertyOfRow(X_FLD[] vector, int s)
    {
        _X_COMP_DISPATCH r = DispatchRecord(DispatchItem(vector[s]).lComponent);
        if (r.lCommand != DqooDef.X_COMP_COMMAND_PROPERTY)
            Stop("dispatch " + r.lId + " read or set as a property, which it is not (command " + r.lCommand + ")");
        return PropertyOf(r.pszComponent, r.pszFeature);
    }

    // The property's value into the field held for row s: a property never
    // set holds the empty value (blanks, or zero).
    public static void FetchProperty(X_IDS ids, X_FLD[] vector, int s)
    {
        X_FLD h = Held(vector, s);
        string text = PropertyOfRow(vector, s).Value;
        if (text.Length == 0 && IsNumeric(KindOf(h)))
            StoreDecimal(ids, PlaceOf(h), RtDec.Zero(0));
        else
            StoreText(ids, PlaceOf(h), text);
    }

    // The value of the field held for row s handed back to its property.
    public static void HandBackProperty(X_FLD[] vector, int s)
    {
        PropertyOfRow(vector, s).Value = ReadText(PlaceOf(Held(vector, s)));
    }
}

public static partial class X_VAR_DLL
{
    public static void X_VAR_GetFldDataUsingDispatchOperation(X_IDS ids, X_PRO pro, X_FUN fun, X_FLD[] vector,
                                                              int field)
    {
        RT.FetchProperty(ids, vector, field);
    }

    public static void X_VAR_SetFldDataUsingDispatchOperation(X_IDS ids, X_PRO pro, X_FUN fun, X_FLD[] vector,
                                                              int field)
    {
        RT.HandBackProperty(vector, field);
    }
}

public static partial class X_RUN_DLL
{
    // The debugger's hook of a component routine: it never stops the routine.
    public static bool DebugComponentRoutine(X_IDS ids, X_PRO pro, X_FUN fun, X_FLD[] vector, X_LIST[] lists,
                                             X_FKEY keys, object global1, object global2, string command,
                                             X_COMPONENT_ROUTINE_INFO info, X_FUN active)
    {
        return RT.Debug(fun, vector, false);
    }
}

namespace VELMO
{
    public abstract partial class X_Function
    {
        // The routine runs on the blocks it was handed; nothing is routed.
        public static int X_START_COMPONENT_ROUTINE(X_IDS ids, X_PRO pro, X_FUN fun, X_FLD[] vector, X_LIST[] lists,
                                                    X_FKEY keys, object global1, object global2, int returnCode,
                                                    X_COMPONENT_ROUTINE_INFO info, X_FUN active, int components,
                                                    _X_COMP_NEGOTIABLE_COMPONENT[] negotiable, int entryCursors,
                                                    int kind)
        {
            if (ids == null || fun == null)
                RT.Stop("X_START_COMPONENT_ROUTINE without its blocks");
            info.chKind = (char)kind;
            info.pvCaller = active;
            ids.pActiveCompRtnX_Fun = fun;
            return DqooDef.X_COMP_RETURN_OK;
        }

        // A fatal error ends the routine with the failure's code, as the C
        // macro does.
        public static int X_COMR_CHECK_FATAL(X_IDS ids, X_PRO pro, X_FUN fun, X_FLD[] vector, X_LIST[] lists,
                                             X_FKEY keys, object global1, object global2, int returnCode,
                                             X_COMPONENT_ROUTINE_INFO info, X_FUN active, int components,
                                             _X_COMP_NEGOTIABLE_COMPONENT[] negotiable, int entryCursors)
        {
            return X_GloDef.X_COMR_FAILED;
        }

        // A subroutine that ended abnormally ends the routine with its end,
        // as the C macro does; after a normal end the routine's code stands.
        public static int X_COMR_CHECK_EXECUTION(X_IDS ids, X_PRO pro, X_FUN fun, X_FLD[] vector, X_LIST[] lists,
                                                 X_FKEY keys, object global1, object global2, int returnCode,
                                                 X_COMPONENT_ROUTINE_INFO info, X_FUN active, int components,
                                                 _X_COMP_NEGOTIABLE_COMPONENT[] negotiable, int entryCursors,
                                                 int result)
        {
            return result != X_GloDef.X_SUBR_NORMAL_END && result != X_GloDef.X_SUBR_RETURNED ? result : returnCode;
        }

        // The routine ends with the code it set; the caller's routine is active again.
        public static int X_TERMINATE_COMPONENT_ROUTINE(X_IDS ids, X_PRO pro, X_FUN fun, X_FLD[] vector,
                                                        X_LIST[] lists, X_FKEY keys, object global1, object global2,
                                                        int returnCode, X_COMPONENT_ROUTINE_INFO info, X_FUN active,
                                                        int components, _X_COMP_NEGOTIABLE_COMPONENT[] negotiable,
                                                        int entryCursors)
        {
            if (!ReferenceEquals(info.pvCaller, active))
                RT.Stop("X_TERMINATE_COMPONENT_ROUTINE of a routine that was not started");
            ids.pActiveCompRtnX_Fun = active;
            return returnCode;
        }

        public static int X_DISPATCH_COMPONENT_COMMAND(int id, X_COMPONENT_ROUTINE_INFO info, X_FUN active,
                                                       int components, _X_COMP_NEGOTIABLE_COMPONENT[] negotiable,
                                                       X_IDS ids, X_PRO pro, X_FUN fun, X_FLD[] vector, int kind)
        {
            object iterator = null, result = null;
            return RT.Dispatch(id, ids, vector, kind, ref iterator, ref result);
        }

        public static int X_DISPATCH_COMPONENT_COMMAND_1(int id, X_COMPONENT_ROUTINE_INFO info, X_FUN active,
                                                         int components, _X_COMP_NEGOTIABLE_COMPONENT[] negotiable,
                                                         X_IDS ids, X_PRO pro, X_FUN fun, X_FLD[] vector, int kind,
                                                         ref int result)
        {
            object iterator = null, answer = result;
            int code = RT.Dispatch(id, ids, vector, kind, ref iterator, ref answer);
            result = (int)answer;
            return code;
        }

        public static int X_DISPATCH_COMPONENT_COMMAND_1(int id, X_COMPONENT_ROUTINE_INFO info, X_FUN active,
                                                         int components, _X_COMP_NEGOTIABLE_COMPONENT[] negotiable,
                                                         X_IDS ids, X_PRO pro, X_FUN fun, X_FLD[] vector, int kind,
                                                         ref object iterator)
        {
            object result = null;
            return RT.Dispatch(id, ids, vector, kind, ref iterator, ref result);
        }

        public static int X_DISPATCH_COMPONENT_COMMAND_2(int id, X_COMPONENT_ROUTINE_INFO info, X_FUN active,
                                                         int components, _X_COMP_NEGOTIABLE_COMPONENT[] negotiable,
                                                         X_IDS ids, X_PRO pro, X_FUN fun, X_FLD[] vector, int kind,
                                                         ref object iterator, ref object result)
        {
            return RT.Dispatch(id, ids, vector, kind, ref iterator, ref result);
        }
    }
}
