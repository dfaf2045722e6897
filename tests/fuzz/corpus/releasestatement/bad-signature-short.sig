brenlo release 1
version: 2.02
size: 300000
sha256: 886715e4051e827f4fe215df3053af3f85ad0d352db2c829c7487af6d78efe30
signature: AAAA
