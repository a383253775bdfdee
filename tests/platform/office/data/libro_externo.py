"""Writes a small .xlsx workbook the way another program might, with the
standard library only: a prefixed namespace, rows and cells without
addresses, rich and escaped shared strings, inline strings (one with a
CDATA section and a comment), booleans, error
values, ISO dates, formulas (one shared) with a calculation chain, no styles
part, an absolute relationship target, and the second sheet part first in
tab order.  Usage: python3 libro_externo.py OUT.xlsx"""
import sys
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"
CT = "application/vnd.openxmlformats-officedocument.spreadsheetml"

parts = {}
parts["[Content_Types].xml"] = f"""<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="{CT}.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="{CT}.worksheet+xml"/>
<Override PartName="/xl/worksheets/sheet2.xml" ContentType="{CT}.worksheet+xml"/>
<Override PartName="/xl/sharedStrings.xml" ContentType="{CT}.sharedStrings+xml"/>
<Override PartName="/xl/calcChain.xml" ContentType="{CT}.calcChain+xml"/>
<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>
</Types>"""
parts["_rels/.rels"] = f"""<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="{PKG}">
<Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>
</Relationships>"""
parts["docProps/core.xml"] = """<?xml version="1.0" encoding="UTF-8"?>
<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:creator>Proveedor externo</dc:creator></cp:coreProperties>"""
parts["xl/workbook.xml"] = f"""<?xml version="1.0" encoding="UTF-8"?>
<x:workbook xmlns:x="{MAIN}" xmlns:r="{REL}">
<x:sheets>
<x:sheet name="Resumen" sheetId="2" r:id="rId2"/>
<x:sheet name="Datos" sheetId="1" r:id="rId1"/>
</x:sheets>
</x:workbook>"""
parts["xl/_rels/workbook.xml.rels"] = f"""<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="{PKG}">
<Relationship Id="rId1" Type="{REL}/worksheet" Target="/xl/worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="{REL}/worksheet" Target="worksheets/sheet2.xml"/>
<Relationship Id="rId3" Type="{REL}/sharedStrings" Target="sharedStrings.xml"/>
<Relationship Id="rId4" Type="{REL}/calcChain" Target="calcChain.xml"/>
</Relationships>"""
parts["xl/sharedStrings.xml"] = f"""<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="{MAIN}" count="4" uniqueCount="4">
<si><t>FAM</t></si>
<si><r><rPr><b/></rPr><t xml:space="preserve">Zapato </t></r><r><t>Rojo</t></r><rPh sb="0" eb="1"><t>zeta</t></rPh></si>
<si><t>L\u00ednea_x000D_dos</t></si>
<si><t xml:space="preserve">  espacios  </t></si>
</sst>"""
# Tab 1 ("Resumen"): prefixed elements, rows and cells without addresses.
parts["xl/worksheets/sheet2.xml"] = f"""<?xml version="1.0" encoding="UTF-8"?>
<x:worksheet xmlns:x="{MAIN}" xmlns:r="{REL}">
<x:dimension ref="A1:E4"/>
<x:sheetData>
<x:row><x:c t="s"><x:v>0</x:v></x:c><x:c><x:v>101</x:v></x:c><x:c t="inlineStr"><x:is><x:t>C\u00f3digo \u00f1</x:t></x:is></x:c><x:c t="b"><x:v>1</x:v></x:c><x:c t="e"><x:v>#N/A</x:v></x:c></x:row>
<x:row><x:c t="s"><x:v>1</x:v></x:c><x:c><x:v>1.5E-3</x:v></x:c><x:c t="str"><x:f>"ca"&amp;"lc"</x:f><x:v>calc</x:v></x:c><x:c t="d"><x:v>2024-03-01</x:v></x:c><x:c><x:v>45352</x:v></x:c></x:row>
<x:row r="4"><x:c r="C4" t="s"><x:v>2</x:v></x:c><x:c t="s"><x:v>3</x:v></x:c><x:c t="inlineStr"><x:is><x:t>x &amp; <![CDATA[<y>]]><!-- nota --></x:t></x:is></x:c></x:row>
</x:sheetData>
</x:worksheet>"""
# Tab 2 ("Datos"): formulas, a shared one, and a chain.
parts["xl/worksheets/sheet1.xml"] = f"""<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="{MAIN}"><dimension ref="A1:B3"/><sheetData>
<row r="1" spans="1:2"><c r="A1"><v>10</v></c><c r="B1"><f t="shared" ref="B1:B2" si="0">A1*2</f><v>20</v></c></row>
<row r="2" spans="1:2"><c r="A2"><v>20</v></c><c r="B2"><f t="shared" si="0"/><v>40</v></c></row>
<row r="3" spans="1:2"><c r="A3"><f>A1+A2</f><v>30</v></c></row>
</sheetData></worksheet>"""
parts["xl/calcChain.xml"] = f"""<?xml version="1.0" encoding="UTF-8"?>
<calcChain xmlns="{MAIN}"><c r="A3" i="1"/><c r="B1"/><c r="B2"/></calcChain>"""

with zipfile.ZipFile(sys.argv[1], "w") as z:
    for name, text in parts.items():
        # One part stored without compression, the rest deflated.
        method = zipfile.ZIP_STORED if name == "docProps/core.xml" else zipfile.ZIP_DEFLATED
        z.writestr(name, text.encode("utf-8"), compress_type=method)
