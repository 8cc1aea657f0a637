-- Deposits. HT2025-0013 renewed HT2025-0012, whose 租赁押金 of 20000.00 was
-- collected; the renewal asks a further 租赁押金 of the new term, so 押金处理
-- on HT2025-0013 shows its renewal chain and its open deposit.
INSERT INTO WYZJ (合同编号, 客户编号, GYD, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, 费用说明, 日期范围, 备注) VALUES ('HT2025-0013', 'KH2025-000002', '01', '07', substr('{today+41}', 1, 4) || substr('{today+41}', 6, 2), substr('{today+41}', 1, 4) || substr('{today+41}', 6, 2), 24880.00, '租赁押金', NULL, '续签租期押金');
-- A book of deposit receipts issued to the office's department, with free
-- numbers: both deposit windows offer it for the type 押金收据.
INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值, 税控, 类别, 摘要, 项目, 单价, 数量) VALUES ('YJ', '押金收据', 0, NULL, 0, '收据', 1, 1, 1, 1);
INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库日期, 起始编号, 终止编号, 张数, 入库人) VALUES ('YJ2026-01', 'YJ', '{today-20}', '00000001', '00000003', 3, '李华');
INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号, 领用日期, 领用人) VALUES ('LY2026-049', 'D01', '{today-18}', '李华');
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期, 归还日期) VALUES ('LY2026-049', 'YJ2026-01', NULL, NULL);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('YJ2026-01', '00000001', 1);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('YJ2026-01', '00000002', 2);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('YJ2026-01', '00000003', 3);
-- The deposit account, so the deposit receipt window shows it with the item
-- it picks; and an open rent of HT2025-0013 of the same 20000.00 as the
-- predecessor's paid deposit, which 押金转换 can pay with that deposit.
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('2243', '其他应付款-租赁押金');
INSERT INTO WYZJ (合同编号, 客户编号, GYD, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, 费用说明, 日期范围, 备注) VALUES ('HT2025-0013', 'KH2025-000002', '01', '01', substr('{today+71}', 1, 4) || substr('{today+71}', 6, 2), substr('{today+71}', 1, 4) || substr('{today+71}', 6, 2), 20000.00, '租金', NULL, '续签租期租金');
