-- Vouchers: the finance department's accounts, the income account of rent
-- and property fees by the nature of the receipt month, a fee method
-- without a stored rate, receipts of 商管一部 on every road a voucher takes
-- them (collected, with VAT, refunded, exchanged, pre-issued, voided, quota,
-- e-invoice) and advance-paid rows of this month.
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('1001', '库存现金');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('1002', '银行存款');
INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES ('2203', '预收账款-当年', NULL);
INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES ('2204', '预收账款-明年', NULL);
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('2221', '应交税费-增值税');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6001', '租金收入');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6002', '物业管理费收入');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6003', '空调费收入');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6051', '其他业务收入');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6101', '以前年度租金收入');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6102', '以前年度物业费收入');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6603', '财务费用-手续费');
-- Every account a charge item, a tax setting or a payment method names:
-- the output VAT by rate (the tax items' 应税科目), the collections held for
-- others and the other income accounts.
INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES ('22210101', '应交税费-增值税-销项税额(9%租赁停车)', '2221');
INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES ('22210102', '应交税费-增值税-销项税额(6%物业服务)', '2221');
INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES ('22210103', '应交税费-增值税-销项税额(13%电力)', '2221');
INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES ('22210104', '应交税费-增值税-销项税额(9%自来水)', '2221');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('2242', '其他应付款-代收水费');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('2245', '其他应付款-代收能耗费');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6004', '停车费收入');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6005', '垃圾清运费收入');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6006', '广告位费收入');
INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6009', '宣传费收入');
INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES ('01', '租金', '收历年', '6101');
INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES ('01', '租金', '收当年', '6001');
INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES ('01', '租金', '预收当年', '2203');
INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES ('01', '租金', '预收明年', '2204');
INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES ('02', '物业管理费', '收历年', '6102');
INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES ('02', '物业管理费', '收当年', '6002');
INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES ('02', '物业管理费', '预收当年', '2203');
INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES ('02', '物业管理费', '预收明年', '2204');
INSERT INTO 收款方式列表 (收款方式, 手续费, 费率, 对应科目) VALUES ('POS刷卡', 1, NULL, '6603');
INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库日期, 起始编号, 终止编号, 张数, 入库人) VALUES ('SJ2026-V1', '03', '{today-60}', '00000001', '00000010', 10, '李华');
INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库日期, 起始编号, 终止编号, 张数, 入库人) VALUES ('DE2026-V1', '09', '{today-60}', '00000001', '00000010', 10, '李华');
-- Collected rent of three months (last year, this month, a later month).
INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 地址, 开票人, 金额, 税额, 收款日期, 收款人, 收款方式, 预开, 合同编号) VALUES ('SJ2026-V1', '00000001', 'D01', '{today-5}', '晴廊云帆软件有限公司', '晴廊路88号B座203', '李华', 29625.00, 0, '{today-5}', '李华', '银行转账', 0, 'HT2025-0012');
INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额, 税率, 科目代号, 收费项目代号, 应税科目, 非日常) VALUES ((SELECT ID FROM 票据 WHERE 入库单编号 = 'SJ2026-V1' AND 票据编号 = '00000001'), 'SJ2026-V1', '00000001', '租金', 29625.00, 0, 0, '6001', '01', '2221', 0);
INSERT INTO WYZJ (合同编号, GYD, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 收款方式, 收款人, 票据入库单编号, 发票号码) VALUES ('HT2025-0012', '01', '01', substr('{today-400}', 1, 4) || substr('{today-400}', 6, 2), 9875.00, 9875.00, '{today-5}', '银行转账', '李华', 'SJ2026-V1', '00000001');
INSERT INTO WYZJ (合同编号, GYD, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 收款方式, 收款人, 票据入库单编号, 发票号码) VALUES ('HT2025-0012', '01', '01', substr('{today}', 1, 4) || substr('{today}', 6, 2), 9875.00, 9875.00, '{today-5}', '银行转账', '李华', 'SJ2026-V1', '00000001');
INSERT INTO WYZJ (合同编号, GYD, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 收款方式, 收款人, 票据入库单编号, 发票号码) VALUES ('HT2025-0012', '01', '01', substr('{today+35}', 1, 4) || substr('{today+35}', 6, 2), 9875.00, 9875.00, '{today-5}', '银行转账', '李华', 'SJ2026-V1', '00000001');
-- A venue fee with VAT, collected.
INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 地址, 开票人, 金额, 税额, 收款日期, 收款人, 收款方式, 预开) VALUES ('SJ2026-V1', '00000002', 'D01', '{today-4}', '晴廊咖啡', '晴廊路88号A座101', '李华', 1060.00, 60.00, '{today-4}', '李华', '现金', 0);
INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额, 税率, 科目代号, 应税科目, 非日常) VALUES ((SELECT ID FROM 票据 WHERE 入库单编号 = 'SJ2026-V1' AND 票据编号 = '00000002'), 'SJ2026-V1', '00000002', '场地费', 1060.00, 60.00, 0.06, '6051', '2221', 1);
-- Collected and refunded.
INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 地址, 开票人, 金额, 税额, 收款日期, 收款人, 收款方式, 预开, 退票日期) VALUES ('SJ2026-V1', '00000003', 'D01', '{today-20}', '晴廊书店', '晴廊路88号A座102', '李华', 530.00, 30.00, '{today-20}', '李华', '现金', 0, '{today-3}');
INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额, 税率, 科目代号, 应税科目, 非日常) VALUES ((SELECT ID FROM 票据 WHERE 入库单编号 = 'SJ2026-V1' AND 票据编号 = '00000003'), 'SJ2026-V1', '00000003', '场地费', 530.00, 30.00, 0.06, '6051', '2221', 1);
-- Collected and exchanged.
INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 地址, 开票人, 金额, 税额, 收款日期, 收款人, 收款方式, 预开, 内换日期) VALUES ('SJ2026-V1', '00000004', 'D01', '{today-10}', '晴廊花艺', '晴廊路88号A座105', '李华', 2120.00, 120.00, '{today-10}', '李华', '银行转账', 0, '{today-2}');
INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额, 税率, 科目代号, 应税科目, 非日常) VALUES ((SELECT ID FROM 票据 WHERE 入库单编号 = 'SJ2026-V1' AND 票据编号 = '00000004'), 'SJ2026-V1', '00000004', '广告位费', 2120.00, 120.00, 0.06, '6051', '2221', 1);
-- Pre-issued, not yet collected.
INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 地址, 开票人, 金额, 税额, 收款方式, 预开) VALUES ('SJ2026-V1', '00000005', 'D01', '{today-6}', '晴廊健身', '晴廊路99号C座201', '李华', 4240.00, 240.00, '银行转账', 1);
INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额, 税率, 科目代号, 应税科目, 非日常) VALUES ((SELECT ID FROM 票据 WHERE 入库单编号 = 'SJ2026-V1' AND 票据编号 = '00000005'), 'SJ2026-V1', '00000005', '场地费', 4240.00, 240.00, 0.06, '6051', '2221', 1);
-- Voided: no voucher takes it.
INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 开票人, 金额, 税额, 收款日期, 收款人, 收款方式, 预开, 作废日期, 作废原因, 作废人) VALUES ('SJ2026-V1', '00000006', 'D01', '{today-7}', '晴廊咖啡', '李华', 300.00, 0, '{today-7}', '李华', '现金', 0, '{today-7}', '开错金额', '李华');
INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额, 税率, 科目代号, 应税科目, 非日常) VALUES ((SELECT ID FROM 票据 WHERE 入库单编号 = 'SJ2026-V1' AND 票据编号 = '00000006'), 'SJ2026-V1', '00000006', '场地费', 300.00, 0, 0, '6051', '2221', 1);
-- Quota parking receipts of one payer, one run.
INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 开票人, 金额, 税额, 收款日期, 收款人, 收款方式, 预开) VALUES ('DE2026-V1', '00000001', 'D01', '{today-1}', '临时停车', '李华', 10.00, 0, '{today-1}', '李华', '现金', 0);
INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 开票人, 金额, 税额, 收款日期, 收款人, 收款方式, 预开) VALUES ('DE2026-V1', '00000002', 'D01', '{today-1}', '临时停车', '李华', 10.00, 0, '{today-1}', '李华', '现金', 0);
INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 开票人, 金额, 税额, 收款日期, 收款人, 收款方式, 预开) VALUES ('DE2026-V1', '00000003', 'D01', '{today-1}', '临时停车', '李华', 10.00, 0, '{today-1}', '李华', '现金', 0);
INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额, 税率, 科目代号, 应税科目, 非日常) VALUES ((SELECT ID FROM 票据 WHERE 入库单编号 = 'DE2026-V1' AND 票据编号 = '00000001'), 'DE2026-V1', '00000001', '临时停车费', 10.00, 0, 0, '6051', '2221', 1);
INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额, 税率, 科目代号, 应税科目, 非日常) VALUES ((SELECT ID FROM 票据 WHERE 入库单编号 = 'DE2026-V1' AND 票据编号 = '00000002'), 'DE2026-V1', '00000002', '临时停车费', 10.00, 0, 0, '6051', '2221', 1);
INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额, 税率, 科目代号, 应税科目, 非日常) VALUES ((SELECT ID FROM 票据 WHERE 入库单编号 = 'DE2026-V1' AND 票据编号 = '00000003'), 'DE2026-V1', '00000003', '临时停车费', 10.00, 0, 0, '6051', '2221', 1);
-- A fully digital e-invoice paid by card (a fee method without a stored rate).
INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 地址, 开票人, 金额, 税额, 收款日期, 收款人, 收款方式, 预开, 发票代码) VALUES ('全电发票', '26330000000000000101', 'D01', '{today-3}', '晴廊云帆软件有限公司', '晴廊路88号B座203', '李华', 10600.00, 600.00, '{today-3}', '李华', 'POS刷卡', 0, '02');
INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额, 税率, 科目代号, 应税科目, 非日常) VALUES ((SELECT ID FROM 票据 WHERE 入库单编号 = '全电发票' AND 票据编号 = '26330000000000000101'), '全电发票', '26330000000000000101', '会议室租用', 10600.00, 600.00, 0.06, '6051', '2221', 1);
-- Property fees of this month paid in advance (an earlier month of this
-- year or last year): the transfer voucher of this month moves them.
INSERT INTO WYZJ (合同编号, GYD, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 收款方式, 收款人) VALUES ('HT2025-0012', '01', '02', substr('{today}', 1, 4) || substr('{today}', 6, 2), 1481.25, 0, '{today-40}', '银行转账', '李华');
INSERT INTO WYZJ (合同编号, GYD, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ, 收款方式, 收款人) VALUES ('HT2025-0012', '01', '01', substr('{today}', 1, 4) || substr('{today}', 6, 2), 9875.00, 0, '{today-400}', '银行转账', '李华');
