"""The tests' own view of zip archives, through Python's zipfile.
  python3 zip_util.py listar FILE.zip         -> JSON [[name, base64], ...] in archive order
  python3 zip_util.py crear OUT.zip IN.json [stored]
                                              <- the same JSON; entries deflated or stored
  python3 zip_util.py relleno IN.zip OUT.zip MB
                                              <- IN's entries and one more of MB megabytes of zeros"""
import base64
import json
import sys
import zipfile

if sys.argv[1] == "listar":
    with zipfile.ZipFile(sys.argv[2]) as z:
        print(json.dumps([[i.filename, base64.b64encode(z.read(i)).decode()] for i in z.infolist()]))
elif sys.argv[1] == "crear":
    method = zipfile.ZIP_STORED if len(sys.argv) > 4 and sys.argv[4] == "stored" else zipfile.ZIP_DEFLATED
    with open(sys.argv[3]) as f:
        entries = json.load(f)
    with zipfile.ZipFile(sys.argv[2], "w", compression=method) as z:
        for name, data in entries:
            z.writestr(name, base64.b64decode(data))
elif sys.argv[1] == "relleno":
    with zipfile.ZipFile(sys.argv[2]) as src, zipfile.ZipFile(sys.argv[3], "w", zipfile.ZIP_DEFLATED) as z:
        for i in src.infolist():
            z.writestr(i, src.read(i))
        with z.open("xl/media/relleno.bin", "w") as out:
            bloque = bytes(1 << 20)
            for _ in range(int(sys.argv[4])):
                out.write(bloque)
