brenlo release 1
version: 10.0-rc_1
size: 12
sha256: 15ec7bf0b50732b49f8228e07d24365338f9e3ab994b00af08e5a3bffe55fd8b
signature: +WYbO6IWGyR1Y/kItj/7fIyBPGBxxTgxBXgLmQ7EZRNpTXR6Q+34P8JJ/vjQIDi0WAPfFx0ugTFU/oRDOUZUBA==
