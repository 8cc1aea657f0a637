-- Books of VAT invoice forms carry the tax-control flag of their own, as the
-- stock registers them: every book of a tax-control invoice type.
UPDATE 票据入库单 SET 税控 = 1 WHERE 票据类型编号 IN (SELECT 票据类型代号 FROM 票据类型 WHERE 税控 = 1);
