-- Definitions that would meet another of their kind and lose a value: a
-- field that is already an element of an array (of the same array or of
-- another), a field given twice in a working list, a list defined twice, a
-- member of a component's data record whose field the dictionary does not
-- hold, and a resource of a component whose file is another file of the
-- generation.
INSERT INTO QV_MSG (MSGFIL, MSGID, MSGLNG, MSGSEV, MSGSUB, MSGTXT) VALUES
  ('DC@F23', 'PRC1421', 'ENG', 'F', '10,10,10',
   'Field &2 of DEF_ARRAY array &1 is already an element of array &3; a field can be one element of one array only.'),
  ('DC@F23', 'PRC1422', 'ENG', 'F', '10,10', 'Field &2 is given more than once in the fields of DEF_LIST list &1.'),
  ('DC@F23', 'PRC1423', 'ENG', 'F', '10', 'DEF_LIST list &1 is defined more than once.'),
  ('DC@F23', 'PRC1424', 'ENG', 'F', '40,40',
   'Record &1 of the component''s description holds field &2, which is not in the field dictionary; the record cannot be generated without it.'),
  ('DC@F23', 'PRC1425', 'ENG', 'F', '60,60,10',
   'The resource file &1 of component &3 would be &2 as well; change the resource''s kind text or extension. No program is generated.'),
  ('DC@F23', 'PRC1426', 'ENG', 'F', '10,10,10,10',
   'RENAME of field &2 of file &1 to &3 is not valid: &3 already stands for field &4 of that file; a function field can stand for one field of a file only.'),
  ('DC@F23', 'PRC1427', 'ENG', 'F', '10,10,10,10',
   'Field &2 of DEF_LIST list &1 and field &4 of list &3 would be one entry name of the program (the list''s name and the field''s joined by an underscore); rename one of the lists or fields.');
