"""Opens RESOURCE through pyvisa and the backend as installed, with nothing configured, and
prints how the backend found the library, the library's path and the answer to *IDN?.

Usage: installed_backend.py RESOURCE
"""
import sys

import pyvisa

rm = pyvisa.ResourceManager("@qrg")
print(rm.visalib.library_path.found_by)
print(rm.visalib.library_path)
with rm.open_resource(sys.argv[1], read_termination="\n") as inst:
    print(inst.query("*IDN?"))
rm.close()
