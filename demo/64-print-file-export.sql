-- The batch receipt print-file export (frm打印文件导出, opened by name by its
-- callers): a receipt type printed by the outside receipt-printing program,
-- two books of it drawn by 商管一部 (two and three free numbers; the second
-- with a spoiled number) and one drawn by 财务部, which shares its books with
-- 商管一部. The settings file names the template workbook 票据打印模板.xlsx and
-- the folder 打印文件/ of the data folder.
INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值, 税控) VALUES ('DS', '地税通用发票', 0, NULL, 0);
INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库日期, 起始编号, 终止编号, 张数, 入库人) VALUES ('DS2026-01', 'DS', '{today-20}', '00010001', '00010002', 2, '李华');
INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库日期, 起始编号, 终止编号, 张数, 入库人) VALUES ('DS2026-02', 'DS', '{today-20}', '00020001', '00020004', 4, '李华');
INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库日期, 起始编号, 终止编号, 张数, 入库人) VALUES ('DS2026-03', 'DS', '{today-20}', '00030001', '00030002', 2, '李华');
INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号, 领用日期, 领用人) VALUES ('LY2026-064', 'D01', '{today-19}', '李华');
INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号, 领用日期, 领用人) VALUES ('LY2026-065', 'D02', '{today-19}', '张明');
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期, 归还日期) VALUES ('LY2026-064', 'DS2026-01', NULL, NULL);
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期, 归还日期) VALUES ('LY2026-064', 'DS2026-02', NULL, NULL);
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期, 归还日期) VALUES ('LY2026-065', 'DS2026-03', NULL, NULL);
INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('DS2026-01', '00010001');
INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('DS2026-01', '00010002');
INSERT INTO 票据 (入库单编号, 票据编号, 作废日期, 作废原因, 作废人) VALUES ('DS2026-02', '00020001', '{today-5}', '打印错误', '1002');
INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('DS2026-02', '00020002');
INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('DS2026-02', '00020003');
INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('DS2026-02', '00020004');
INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('DS2026-03', '00030001');
INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('DS2026-03', '00030002');
