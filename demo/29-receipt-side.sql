-- The receipt side of the front desk: a second fixed-value parking book of
-- 20 receipts issued to 商管一部 (D01) for write-offs, parking (停车费)
-- invoiced as one merged line per item, and the workstation's usual receipt
-- type in ZPDYPJLX.INI (demo/files).
INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库日期, 起始编号, 终止编号, 张数, 入库人) VALUES ('DE2026-02', '09', '{today-10}', '00000101', '00000120', 20, '李华');
INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号, 领用日期, 领用人) VALUES ('LY2026-003', 'D01', '{today-9}', '李华');
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期, 归还日期) VALUES ('LY2026-003', 'DE2026-02', NULL, NULL);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000101', 101, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000102', 102, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000103', 103, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000104', 104, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000105', 105, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000106', 106, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000107', 107, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000108', 108, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000109', 109, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000110', 110, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000111', 111, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000112', 112, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000113', 113, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000114', 114, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000115', 115, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000116', 116, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000117', 117, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000118', 118, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000119', 119, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-02', '00000120', 120, 10.00);
UPDATE SetupSFXM SET 合并开票项目 = 1 WHERE DH = '06';
