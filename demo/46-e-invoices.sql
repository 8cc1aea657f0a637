-- Fully digital e-invoices at the front desk: the receipt type "PC小票"
-- under whose book (created by the first e-invoice) every e-invoice is
-- recorded, the seller of the e-invoices of offices 01 and 02 with the
-- offices' bank line and real-estate address shown in the previews (rent
-- lines, code 06, show the lease sheet). The e-invoice service's addresses
-- are those of the reference data (127.0.0.1:18082).
INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值, 税控) VALUES ('PC', 'PC小票', 0, NULL, 0);
INSERT INTO bwqd_invoice_config (glc, xsfmc, nsrsbh, kpy) VALUES ('01', '晴廊商业管理有限公司', '91330100MA2QL0001X', '陈开票');
INSERT INTO bwqd_invoice_config (glc, xsfmc, nsrsbh, kpy) VALUES ('02', '晴廊商业管理有限公司广场分公司', '91330100MA2QL0002Y', '陈开票');
UPDATE 设置管理处 SET 开户银行 = '晴廊银行城东支行 6222000011112222', 不动产地址 = '晴廊市城东区', 不动产详细地址 = '晴廊路88号' WHERE GYD_DH = '01';
UPDATE 设置管理处 SET 开户银行 = '晴廊银行城东支行 6222000011113333', 不动产地址 = '晴廊市城东区', 不动产详细地址 = '晴廊路99号' WHERE GYD_DH = '02';
