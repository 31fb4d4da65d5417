#!/usr/bin/env python3
"""Writes a .reg file that puts a PEM certificate into a Wine prefix's machine Root store.

Schannel under Wine trusts only the system stores, so the sandbox's CA goes there before a run.
Usage: ca_to_reg.py CA.pem OUT.reg
"""
import base64
import hashlib
import re
import sys


def main() -> int:
    pem = open(sys.argv[1], encoding="ascii").read()
    match = re.search(r"-----BEGIN CERTIFICATE-----(.*?)-----END CERTIFICATE-----", pem, re.S)
    if not match:
        print(f"ca_to_reg: no certificate in {sys.argv[1]}", file=sys.stderr)
        return 1
    der = base64.b64decode("".join(match.group(1).split()))
    thumbprint = hashlib.sha1(der).hexdigest().upper()
    # A serialized store element: property 32 (the encoded certificate), encoding 1 (X.509 ASN.1), length, bytes.
    blob = (32).to_bytes(4, "little") + (1).to_bytes(4, "little") + len(der).to_bytes(4, "little") + der
    hexed = ",".join(f"{b:02x}" for b in blob)
    with open(sys.argv[2], "w", encoding="utf-16") as out:
        out.write("Windows Registry Editor Version 5.00\r\n\r\n")
        out.write(f"[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\SystemCertificates\\Root\\Certificates\\{thumbprint}]\r\n")
        out.write('"Blob"=hex:' + hexed + "\r\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
