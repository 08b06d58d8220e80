"""pyvisa backend for the generator's VISA library: pyvisa.ResourceManager("@qrg").

pyvisa finds a backend @NAME by importing pyvisa_NAME and taking its WRAPPER_CLASS.
"""
from .highlevel import QrgVisaLibrary

WRAPPER_CLASS = QrgVisaLibrary
