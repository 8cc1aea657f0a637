-- Receipt stock and tax settings for the front desk's recording half:
-- a book of ordinary receipts (收据) issued to 商管一部 (D01) with free
-- numbers, a book of 财务部 (D02) shared with D01, a written-off book that is
-- offered nowhere, a fixed-value parking book, and the invoice-item
-- settings (VAT rates and tax-control codes) of offices 01 and 02.
INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库日期, 起始编号, 终止编号, 张数, 入库人) VALUES ('SJ2026-01', '03', '{today-30}', '00000001', '00000020', 20, '李华');
INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库日期, 起始编号, 终止编号, 张数, 入库人) VALUES ('SJ2026-02', '03', '{today-30}', '00000101', '00000110', 10, '李华');
INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库日期, 起始编号, 终止编号, 张数, 入库人) VALUES ('SJ2025-09', '03', '{today-400}', '00000901', '00000905', 5, '李华');
INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库日期, 起始编号, 终止编号, 张数, 入库人) VALUES ('DE2026-01', '09', '{today-30}', '00000001', '00000010', 10, '李华');
INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号, 领用日期, 领用人) VALUES ('LY2026-001', 'D01', '{today-28}', '李华');
INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号, 领用日期, 领用人) VALUES ('LY2026-002', 'D02', '{today-28}', '王芳');
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期, 归还日期) VALUES ('LY2026-001', 'SJ2026-01', NULL, NULL);
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期, 归还日期) VALUES ('LY2026-001', 'SJ2025-09', '{today-60}', NULL);
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期, 归还日期) VALUES ('LY2026-001', 'DE2026-01', NULL, NULL);
INSERT INTO 票据领用清单 (领用记录编号, 入库单编号, 核销日期, 归还日期) VALUES ('LY2026-002', 'SJ2026-02', NULL, NULL);
INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES ('D02', 'D01');
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000001', 1);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000002', 2);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000003', 3);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000004', 4);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000005', 5);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000006', 6);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000007', 7);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000008', 8);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000009', 9);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000010', 10);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000011', 11);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000012', 12);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000013', 13);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000014', 14);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000015', 15);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000016', 16);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000017', 17);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000018', 18);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000019', 19);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-01', '00000020', 20);
UPDATE 票据 SET 开票部门编号 = 'D01', 开票日期 = '{today-20}', 付款人 = '晴廊咖啡', 开票人 = '李华', 金额 = 120.00, 税额 = 6.79, 收款日期 = '{today-20}', 收款人 = '李华', 收款方式 = '现金', 预开 = 0, 无需打印票据 = 1 WHERE 入库单编号 = 'SJ2026-01' AND 票据编号 = '00000001';
UPDATE 票据 SET 作废日期 = '{today-19}', 作废原因 = '打印错误', 作废人 = '李华' WHERE 入库单编号 = 'SJ2026-01' AND 票据编号 = '00000002';
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-02', '00000101', 101);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-02', '00000102', 102);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-02', '00000103', 103);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-02', '00000104', 104);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-02', '00000105', 105);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-02', '00000106', 106);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-02', '00000107', 107);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-02', '00000108', 108);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-02', '00000109', 109);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2026-02', '00000110', 110);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2025-09', '00000901', 901);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2025-09', '00000902', 902);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2025-09', '00000903', 903);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2025-09', '00000904', 904);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('SJ2025-09', '00000905', 905);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-01', '00000001', 1, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-01', '00000002', 2, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-01', '00000003', 3, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-01', '00000004', 4, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-01', '00000005', 5, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-01', '00000006', 6, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-01', '00000007', 7, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-01', '00000008', 8, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-01', '00000009', 9, 10.00);
INSERT INTO 票据 (入库单编号, 票据编号, 流水号, 金额) VALUES ('DE2026-01', '00000010', 10, 10.00);
INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示, 特定约束类型代码) VALUES ('01', '01', '304050202', '不动产经营租赁', 9, '22210101', 1, '06');
INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示, 特定约束类型代码) VALUES ('01', '02', '304080199', '物业管理服务', 6, '22210102', 1, NULL);
INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示, 特定约束类型代码) VALUES ('01', '03', '304080199', '物业管理服务', 6, '22210102', 1, NULL);
INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示, 特定约束类型代码) VALUES ('01', '04', '110010101', '电力', 13, '22210103', 1, NULL);
INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示, 特定约束类型代码) VALUES ('01', '05', '110020101', '自来水', 9, '22210104', 1, NULL);
INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示, 特定约束类型代码) VALUES ('01', '06', '304050201', '车辆停放服务', 9, '22210101', 1, NULL);
INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示, 特定约束类型代码) VALUES ('01', '09', '304080199', '物业管理服务', 6, '22210102', 1, NULL);
INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示, 特定约束类型代码) VALUES ('01', '10', '110010101', '电力', 13, '22210103', 0, NULL);
INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示, 特定约束类型代码) VALUES ('02', '01', '304050202', '不动产经营租赁', 9, '22210101', 1, '06');
INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示, 特定约束类型代码) VALUES ('02', '02', '304080199', '物业管理服务', 6, '22210102', 1, NULL);
INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示, 特定约束类型代码) VALUES ('02', '03', '304080199', '物业管理服务', 6, '22210102', 1, NULL);
INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示, 特定约束类型代码) VALUES ('02', '04', '110010101', '电力', 13, '22210103', 1, NULL);
INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示, 特定约束类型代码) VALUES ('02', '05', '110020101', '自来水', 9, '22210104', 1, NULL);
INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示, 特定约束类型代码) VALUES ('02', '06', '304050201', '车辆停放服务', 9, '22210101', 1, NULL);
INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示, 特定约束类型代码) VALUES ('02', '09', '304080199', '物业管理服务', 6, '22210102', 1, NULL);
INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率, 应税科目, 收费项目显示, 特定约束类型代码) VALUES ('02', '10', '110010101', '电力', 13, '22210103', 0, NULL);
-- A second current lease contract of 王小明 in office 02 (unit B1-102) with
-- open rows, so that his contracts can be collected together: with the
-- contract tree showing numbers, a click on either contract offers both.
INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同类型, 合同名称, 对方单位, 客户编号, 座落, 合同金额, 起租日期, 终止日期, 签约人, 对方签约人, 合同状态, 提交日期, 流转结束日期, 流转通过, 合同签订日期, 合同生效日期, 对应部门) VALUES ('HT2026-0031', 31, '02', '01', '房屋租赁合同', '王小明', 'SY0002', '晴廊路99号B座102', 36000.00, '2026-01-01 00:00:00', '2027-12-31 00:00:00', '张明', '王小明', '履行中', '2025-12-10 09:00:00', '2025-12-12 15:00:00', 1, '2025-12-15 10:00:00', '2026-01-01 00:00:00', 'D01');
UPDATE 合同信息 SET 面积 = 72.00 WHERE 合同编号 = 'HT2026-0031';
INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES ((SELECT ID FROM 合同信息 WHERE 合同编号 = 'HT2026-0031'), (SELECT 室表.S_ID FROM 室表 INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'B1' AND 室表.室 = '102' AND 室表.结束日期 IS NULL), '2026-01-01 00:00:00');
INSERT INTO WYZJ (ZJ_LX, 合同编号, ZJ_CNY, ZJ_JE, 日期范围, 费用说明) VALUES ('01', 'HT2026-0031', substr('{today-35}', 1, 4) || substr('{today-35}', 6, 2), 3000.00, '从' || substr('{today-35}', 1, 8) || '01起', '租金');
INSERT INTO WYZJ (ZJ_LX, 合同编号, ZJ_CNY, ZJ_JE, 日期范围, 费用说明) VALUES ('01', 'HT2026-0031', substr('{today}', 1, 4) || substr('{today}', 6, 2), 3000.00, '从' || substr('{today}', 1, 8) || '01起', '租金');
INSERT INTO WYZJ (ZJ_LX, 合同编号, ZJ_CNY, ZJ_JE, 日期范围, 费用说明) VALUES ('02', 'HT2026-0031', substr('{today}', 1, 4) || substr('{today}', 6, 2), 720.00, '从' || substr('{today}', 1, 8) || '01起', '物业管理费');
