// RtFiles.cs: files in the C# test run time, held in memory for the run, as
// the C test run time holds them (tests/runtime/rt_files.c). A file starts
// empty; INSERT adds a record of the values of the request's fields, named
// by their fields; SELECT reads the records of its file in the order they
// were added, one a request, each into the request's fields of the same
// names (a field the record does not name takes its empty value: blanks,
// zero), and ends with the end-of-file status; the cursor of each SELECT is
// its request block's. OPEN and CLOSE of a file and the close of a cursor
// answer OK. A request the stand-in gives no meaning (keys, a WHERE handed
// to the module, FETCH, UPDATE, DELETE) stops the run naming it. The
// cursors the function registered are closed through its own table.
using System;
using System.Collections.Generic;
using VELMO;

public static partial class RT
{
    class RtRecord
    {
        public readonly Dictionary<string, string> Values = new Dictionary<string, string>();
    }

    class RtCursor
    {
        public List<RtRecord> File;
        public int Next;
    }

    static readonly Dictionary<string, List<RtRecord>> Files = new Dictionary<string, List<RtRecord>>();
    static readonly Dictionary<X_DBM, RtCursor> Cursors = new Dictionary<X_DBM, RtCursor>();

    // The file a request names: its physical file when it names one (a view
    // reads its file's records), else its table.
    static List<RtRecord> FileOf(X_DBM p)
    {
        string name = (!string.IsNullOrEmpty(p.vchPhysical) && p.vchPhysical[0] != ' ' ? p.vchPhysical
                                                                                       : p.vchTableName ?? "")
                          .TrimEnd(' ', '\0');
        List<RtRecord> file;
        if (!Files.TryGetValue(name, out file)) {
            file = new List<RtRecord>();
            Files[name] = file;
        }
        return file;
    }

    static void Answer(X_DBM p, string status) { p.vchReturnCode = status; }

    static void Insert(X_DBM p)
    {
        RtRecord r = new RtRecord();
        for (int i = 0; i < p.scGrpFlds; ++i) {
            int s = p.psGrpFlds[i];
            r.Values[Name(p.pX_Fld[s])] = ReadText(Place(p.pX_Fld, s));
        }
        FileOf(p).Add(r);
        Answer(p, DqooDef.X_DBM_OKAY);
    }

    static void ReadNext(X_IDS ids, X_DBM p, RtCursor c)
    {
        if (c.Next >= c.File.Count) {
            Answer(p, DqooDef.X_DBM_END_FILE);
            return;
        }
        RtRecord r = c.File[c.Next++];
        for (int i = 0; i < p.scGrpFlds; ++i) {
            int s = p.psGrpFlds[i];
            X_FLD f = p.pX_Fld[s];
            string text;
            if (!r.Values.TryGetValue(Name(f), out text))
                text = IsNumeric(KindOf(f)) ? "0" : "";
            StoreText(ids, Place(p.pX_Fld, s), text);
        }
        Answer(p, DqooDef.X_DBM_OKAY);
    }

    static void SelectRecord(X_IDS ids, X_DBM p, bool first)
    {
        if (p.scKeyFlds > 0)
            Stop("a SELECT of file " + p.vchTableName + " by keys, which the test run time does not read");
        if (p.scWhere > 0)
            Stop("a SELECT of file " + p.vchTableName +
                 " with a WHERE for the I/O module, which the test run time does not read");
        RtCursor c;
        if (first) {
            c = new RtCursor { File = FileOf(p), Next = 0 };
            Cursors[p] = c;
        } else if (!Cursors.TryGetValue(p, out c)) {
            Stop("the next record of a SELECT of " + p.vchTableName + " whose cursor is not open");
        }
        ReadNext(ids, p, c);
    }

    public static void ExecuteIoModule(X_IDS ids, X_DBM p)
    {
        switch (p.sDBMRequest) {
        case DqooDef.X_DBM_INSERT: Insert(p); return;
        case DqooDef.X_DBM_SELECT: SelectRecord(ids, p, true); return;
        case DqooDef.X_DBM_SELECT_NEXT: SelectRecord(ids, p, false); return;
        case DqooDef.X_DBM_CURSOR_CLOSE:
            Cursors.Remove(p);
            Answer(p, DqooDef.X_DBM_OKAY);
            return;
        case DqooDef.X_DBM_OPEN:
        case DqooDef.X_DBM_CLOSE: Answer(p, DqooDef.X_DBM_OKAY); return;
        default:
            Stop("X_PDF_Execute_IO_Module: request " + p.sDBMRequest + " of file " + p.vchTableName +
                 " is not part of the test run time");
            return;
        }
    }
}

public static partial class X_RUN_DLL
{
    public static void X_PDF_Execute_IO_Module(X_IDS ids, X_PRO pro, X_FUN fun, X_DBM request, string module)
    {
        RT.ExecuteIoModule(ids, request);
    }

    // The cursors registered above entryCursors closed through the
    // function's table, the last first; a close that found its cursor closed
    // already leaves the count, which is taken down for it.
    public static void X_Close_Cursors(Action[] closeRoutines, ref int currentCursors, int entryCursors)
    {
        while (currentCursors > entryCursors) {
            int before = currentCursors;
            if (before > closeRoutines.Length)
                RT.Stop(before + " cursors open in a table of " + closeRoutines.Length);
            closeRoutines[before - 1]();
            if (currentCursors == before)
                --currentCursors;
        }
    }
}
